/*
 * Keeps one process-wide fault setting behind a mutex and answers, before each file call, whether
 * that call is to fail. File-changing calls are counted from the last setFileFault, and only the
 * numbered one gets the fault: its error number, or the end of the process. Reads go instead to a
 * test's function of the path.
 */
#include "platform/os/file_faults.h"

#include <cstdlib>
#include <mutex>

namespace qev::os {
namespace {

using control::FileCall;
using control::FileFaultAction;

struct FaultState {
  std::mutex lock;
  std::uint64_t nth = 0;
  FileFaultAction action = FileFaultAction::Fail;
  int error = 0;
  std::uint64_t changingCalls = 0;
  std::function<int(const std::filesystem::path&)> readFault;
};

FaultState& faults() {
  static FaultState s;
  return s;
}

}  // namespace

int injectedError(FileCall call, const std::filesystem::path& path) {
  std::function<int(const std::filesystem::path&)> readFault;
  {
    std::lock_guard guard(faults().lock);
    if (control::changesFiles(call)) {
      const std::uint64_t number = ++faults().changingCalls;
      // With nth 3, the third changing call gets the fault and the count keeps rising past it, so
      // every later call runs as usual.
      if (faults().nth == 0 || number != faults().nth) return 0;
      if (faults().action == FileFaultAction::Exit) std::_Exit(0);
      return faults().error;
    }
    // The function is copied under the lock and called after it, so it may set faults itself
    // without a deadlock.
    readFault = faults().readFault;
  }
  return readFault ? readFault(path) : 0;
}

namespace control {

bool changesFiles(FileCall call) {
  return call != FileCall::OpenForReading && call != FileCall::Read;
}

void setFileFault(std::uint64_t nth, FileFaultAction action, int error) {
  std::lock_guard guard(faults().lock);
  faults().nth = nth;
  faults().action = action;
  faults().error = error;
  faults().changingCalls = 0;
}

std::uint64_t fileChangingCalls() {
  std::lock_guard guard(faults().lock);
  return faults().changingCalls;
}

void setReadFault(std::function<int(const std::filesystem::path&)> failing) {
  std::lock_guard guard(faults().lock);
  faults().readFault = std::move(failing);
}

void clearFileFaults() {
  setFileFault(0, FileFaultAction::Fail, 0);
  setReadFault(nullptr);
}

}  // namespace control
}  // namespace qev::os
