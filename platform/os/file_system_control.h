// Fault injection for the file calls of platform/os/file_system.h: tests make
// one chosen call fail as a full or failing disk would, or end the process
// at it as a crash or a power cut would.
#pragma once

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <functional>

namespace qev::os::control {

// The calls a fault can be put on. Every one but the two reads changes what
// is on the disk.
enum class FileCall { OpenForReading, Read, Create, Write, SetMode, Sync, Close, Rename, Remove };

bool changesFiles(FileCall call);

enum class FileFaultAction {
  Fail,  // the call fails with the fault's error number and does nothing
  Exit,  // the process ends at once (_Exit(0)) before the call
};

// From now on, the `nth` file-changing call (counting from 1) gets `action`;
// the calls before and after it run as usual. 0 puts no fault and only
// restarts the count.
void setFileFault(std::uint64_t nth, FileFaultAction action, int error = EIO);

// File-changing calls made since the last setFileFault (or reset).
std::uint64_t fileChangingCalls();

// Every read (open for reading or read) of a path for which `failing`
// returns an error number other than 0 fails with it; empty stops this.
void setReadFault(std::function<int(const std::filesystem::path&)> failing);

// No fault, count 0.
void clearFileFaults();

}  // namespace qev::os::control
