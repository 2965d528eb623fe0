#include "simhost/stop_signal.h"

#include <csignal>

namespace simhost {
namespace {

// Written by the signal handler: a lock-free atomic is safe there.
volatile std::sig_atomic_t requested = 0;

extern "C" void onStopSignal(int signal) { requested = signal; }

}  // namespace

void stopOnSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  // The default comes back after the first signal, so a run that does not
  // reach its next frame can still be ended.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int stopSignal() { return requested; }

void requestStop(int signal) { requested = signal; }

}  // namespace simhost
