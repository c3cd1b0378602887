// Haptics: every impact is counted whether or not a controller is there to rumble.

#include <gtest/gtest.h>

#include "platform/haptics/haptics.h"
#include "tests/platform/services/services_test_support.h"

namespace dw::platform::test {
namespace {

TEST(Haptics, EveryImpactIsCountedByKindWithOrWithoutAController) {
  LogCapture logs;
  for (bool useController : {true, false}) {
    Engine engine{logs.log()};
    Haptics& h = Haptics::of(engine);
    h.settings().useController = useController;
    h.impact(HapticImpact::Heavy);
    h.impact(HapticImpact::Medium);
    h.impact(HapticImpact::Heavy);
    EXPECT_EQ(h.played(HapticImpact::Heavy), 2);
    EXPECT_EQ(h.played(HapticImpact::Medium), 1);
    EXPECT_LE(h.rumbled(), useController ? 3 : 0);
  }
}

}  // namespace
}  // namespace dw::platform::test
