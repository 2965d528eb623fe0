// Names the store takes from the host: the flight files it reports and the
// aircraft's folder. They are the host's narrow paths, kept as given; only
// opening one maps it to this platform.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The flight companion of a flight file: the ending of the file name (after
// its last '.') replaced by "qev", or "qev" appended to a file name without a
// '.'. Only the file name counts: a '.' in a folder name never moves the
// companion to another folder. Saving and loading both name it this way.
std::string companionName(std::string_view flightFile);

// The folder of a host path, up to its last separator; none when it has none.
std::optional<std::string> hostFolder(std::string_view hostPath);

// The host's automatic flight ("Previous flight" in its own folder), which
// carries no companion of the user's.
bool isAutomaticFlight(std::string_view flightFile);

// A host path as this platform opens it: '\' becomes '/'.
std::filesystem::path localPath(std::string_view hostPath);
