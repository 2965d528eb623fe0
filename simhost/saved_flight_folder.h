// The folder a saved flight goes to. The host writes the flight's own file
// there before it tells its clients of the save, so the folder exists by
// then and a client may write beside the flight; the stand-in host, which
// writes no flight, makes the folder instead.
#pragma once

#include <string>
#include <string_view>

namespace simhost {

// Makes the folder of the flight the host's path names (a '\' separates its
// folders, as on the host), taken from the current folder when it is
// relative; true when it exists afterwards, else false with the folder and
// the reason in `error`. A bare file name needs no folder.
bool makeSavedFlightFolder(std::string_view hostPath, std::string& error);

}  // namespace simhost
