// A Ghellan-style cockpit (the Ghellan twin or the Oskil trainer), run once
// for each family that has it in the build under test.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/events/plane_fixture.h"

namespace events_test {

inline constexpr std::int32_t kOskil = 10;
inline constexpr std::int32_t kGhellan = 11;

inline std::vector<std::int32_t> ghellanStyleFamilies() {
#if QEV_HOST_32BIT
  return {kOskil};
#else
  return {kOskil, kGhellan};
#endif
}

inline std::string familyName(const ::testing::TestParamInfo<std::int32_t>& info) {
  return info.param == kOskil ? "Oskil" : "Ghellan";
}

class GhellanStyleTest : public PlaneFixture, public ::testing::WithParamInterface<std::int32_t> {
 protected:
  void SetUp() override { fly(GetParam()); }
};

}  // namespace events_test
