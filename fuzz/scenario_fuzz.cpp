// The stand-in host's scenario parser: the input is a scenario file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "simhost/scenario_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)simhost::parseScenario({reinterpret_cast<const char*>(data), size}, "fuzz.scenario");
  return 0;
}
