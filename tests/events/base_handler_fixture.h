// A plain handler object (type code 4): the base class's own behaviour, with
// no family in front of it.
#pragma once

#include "tests/events/plane_fixture.h"

namespace events_test {

class BaseHandlerFixture : public PlaneFixture {
 protected:
  void SetUp() override { fly(4); }
};

}  // namespace events_test
