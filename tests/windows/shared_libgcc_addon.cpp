// A small add-on as other MinGW-built add-ons of a host are: it uses the
// shared libgcc_s_dw2-1.dll, with which its start-up code registers its
// unwind tables, and throws and catches one exception through it.
#include <stdexcept>

extern "C" __declspec(dllexport) int addonThrowAndCatch() {
  try {
    throw std::runtime_error("caught by the add-on");
  } catch (const std::runtime_error&) {
    return 1;
  }
  return 0;
}
