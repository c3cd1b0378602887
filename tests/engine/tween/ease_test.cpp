// The easing curves against values worked out by hand from their formulas.

#include <gtest/gtest.h>

#include "engine/tween/ease.h"

namespace dw::test {
namespace {

TEST(Ease, EveryCurveRunsFromZeroToOneThroughItsKnownHalfway) {
  struct Case {
    Ease ease;
    const char* name;
    float half;
  };
  const Case cases[] = {
      {Ease::Linear, "Linear", 0.5f},
      {Ease::InSine, "InSine", 0.29289322f},        // 1 - cos(pi/4)
      {Ease::InOutSine, "InOutSine", 0.5f},
      {Ease::OutQuad, "OutQuad", 0.75f},            // 1 - (1/2)^2
      {Ease::InOutQuad, "InOutQuad", 0.5f},
      {Ease::OutBack, "OutBack", 1.0876975f},       // past the goal halfway: the overshoot
      {Ease::OutBounce, "OutBounce", 0.765625f},    // on the second bounce: 7.5625 (1/2 - 1.5/2.75)^2 + 3/4
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(easeAt(c.ease, 0), 0, 1e-6);
    EXPECT_NEAR(easeAt(c.ease, 0.5f), c.half, 1e-6);
    EXPECT_NEAR(easeAt(c.ease, 1), 1, 1e-6);
  }
}

}  // namespace
}  // namespace dw::test
