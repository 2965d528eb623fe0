#include <csignal>

#include "simhost/stop_signal.h"

namespace simhost {
namespace {

volatile std::sig_atomic_t requested = 0;

// The runtime puts the default back before it calls the handler, so a second
// Ctrl+C ends the program at once.
extern "C" void onStopSignal(int signal) { requested = signal; }

}  // namespace

void stopOnSignals() {
  std::signal(SIGINT, onStopSignal);
  std::signal(SIGTERM, onStopSignal);
}

int stopSignal() { return requested; }

void requestStop(int signal) { requested = signal; }

}  // namespace simhost
