// The families that fly the controls on their own inputs send the aircraft's
// surface values back to the host, each when it moved by more than a tenth.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "events/input/event_ids.h"
#include "tests/events/plane_fixture.h"

namespace {

using events_test::PlaneFixture;
using events_test::Transmitted;

// One parameter of the suite: the name that labels the test, and the type code and mark passed to
// fly.
struct Family {
  const char* name;
  std::int32_t typeCode;
  std::int32_t mark;
};
// gtest calls this to print a failing parameter by its name instead of its bytes.
void PrintTo(const Family& family, std::ostream* out) { *out << family.name; }

// Six families are listed on every host. Ghellan and Morvath are added only when QEV_HOST_32BIT is
// false.
std::vector<Family> surfaceFamilies() {
  std::vector<Family> families = {{"Drevan", 5, 1}, {"Lumeth", 6, 0}, {"Pellam", 7, 0},
                                  {"Sarvik", 8, 0}, {"Fennic", 9, 0}, {"Oskil", 10, 0}};
#if !QEV_HOST_32BIT
  families.push_back({"Ghellan", 11, 0});
  families.push_back({"Morvath", 12, 0});
#endif
  return families;
}

class SurfaceValuesTest : public PlaneFixture, public ::testing::WithParamInterface<Family> {
 protected:
  void SetUp() override { fly(GetParam().typeCode, GetParam().mark); }

  // Keeps only the transmitted events whose ids are in kFlightAxisEvents, so other calls the
  // update makes do not count.
  static std::vector<Transmitted> surfacesSent() {
    std::vector<Transmitted> sent;
    for (const auto& t : transmitted()) {
      if (events::kFlightAxisEvents.contains(t.id)) sent.push_back(t);
    }
    return sent;
  }
};

TEST_P(SurfaceValuesTest, AMoveOfExactlyATenthIsNotSent) {
  const struct {
    const char* name;
    events::EventId id;
  } surfaces[] = {{"ElevatorValue", events::kAxisElevatorSet},
                  {"AileronValue", events::kAxisAileronsSet},
                  {"RudderValue", events::kAxisRudderSet}};
  for (const auto& s : surfaces) set(s.name, 0);
  update();
  for (const auto& s : surfaces) {
    // A move of 0.1 either way from 0 is not sent, because a value is sent only when it moved by
    // more than a tenth.
    for (const double value : {0.1, -0.1}) {
      set(s.name, value);
      simconnect_host::clearCalls();
      update();
      EXPECT_TRUE(surfacesSent().empty()) << s.name << " " << value;
    }
    set(s.name, 0.2);
    simconnect_host::clearCalls();
    update();
    // A move of 0.2 is sent scaled by 163.83 and cut toward zero: 32.766 becomes 32.
    EXPECT_EQ(surfacesSent(), (std::vector<Transmitted>{{s.id, 32}})) << s.name;  // 0.2 x 163.83
    set(s.name, 0);
    // The surface goes back to 0 so the next one starts from a known value. The calls this reset
    // makes are cleared before they are checked.
    update();
  }
}

INSTANTIATE_TEST_SUITE_P(Families, SurfaceValuesTest, ::testing::ValuesIn(surfaceFamilies()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
