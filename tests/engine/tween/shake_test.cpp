// Position shakes: bounds, snapping, fade, how often they swing, that a seed repeats them, and easing.

#include <cmath>
#include <optional>
#include <vector>

#include "tests/engine/tween/tween_fixture.h"

namespace dw::test {
namespace {

class ShakeTest : public TweenTest {
 protected:
  // The offsets from the start position, frame by frame, until the shake ends.
  std::vector<Vec3> record(Object& o, float seconds, const Vec3& strength, const ShakeOptions& options) {
    const Vec3 start = o.transform().localPosition();
    TweenHandle h = tw.shakePosition(o, seconds, strength, options);
    std::vector<Vec3> offsets;
    while (h.isActive()) {
      frames(1);
      offsets.push_back(o.transform().localPosition() - start);
    }
    return offsets;
  }
};

TEST_F(ShakeTest, AShakeStaysWithinItsStrengthAndEndsExactlyOnItsStart) {
  struct Case {
    const char* name;
    Vec3 strength;
    ShakeOptions options;
  };
  const Case cases[] = {
      {"flat, fading", {1, 2, 0}, {}},
      {"along one line", {0, 0.5f, 0}, {.vibrato = 20, .randomness = 0}},
      {"any way, snapped, full strength to the end", {3, 3, 3}, {.randomness = 180, .snapping = true, .fadeOut = false}},
      {"snapped to less than its strength", {1.5f, 0, 2.5f}, {.snapping = true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec3 start{4, -2, 7.25f};
    Object& o = make("o", start);
    const std::vector<Vec3> offsets = record(o, 1, c.strength, c.options);
    ASSERT_GE(offsets.size(), 60u);
    float largest = 0;
    for (std::size_t f = 0; f < offsets.size(); ++f) {
      for (int axis = 0; axis < 3; ++axis) {
        const float v = offsets[f][axis];
        EXPECT_LE(std::abs(v), c.strength[axis] + 1e-5f) << "frame " << f << " axis " << axis;
        if (c.options.snapping) {
          EXPECT_EQ(v, std::round(v)) << "frame " << f << " axis " << axis;
        }
        largest = std::max(largest, std::abs(v) / std::max(c.strength[axis], 1e-6f));
      }
    }
    EXPECT_GT(largest, 0.3f) << "it shook at all";
    EXPECT_EQ(o.transform().localPosition(), start);
    o.destroy();
    frames(1);
  }
}

TEST_F(ShakeTest, FadingOutSwingsLessAndLess) {
  Object& o = make("o");
  const std::vector<Vec3> offsets = record(o, 1, {2, 2, 0}, {});
  auto widest = [&](std::size_t from, std::size_t to) {
    float w = 0;
    for (std::size_t f = from; f < to; ++f) w = std::max(w, glm::length(offsets[f] / 2.0f));
    return w;
  };
  EXPECT_GT(widest(0, 15), 0.7f);
  EXPECT_LT(widest(45, 60), 0.35f);
}

TEST_F(ShakeTest, VibratoSetsHowOftenItSwingsThroughTheStart) {
  for (float vibrato : {5.0f, 12.0f}) {
    SCOPED_TRACE(vibrato);
    Object& o = make("o");
    // Straight back each time along x: every point lies on the other side of the start from the last.
    const std::vector<Vec3> offsets = record(o, 2, {1, 0, 0}, {.vibrato = vibrato, .randomness = 0, .fadeOut = false});
    int crossings = 0;
    float side = 0;  // sign of the last frame off the start; frames right on it do not count
    for (const Vec3& offset : offsets) {
      if (offset.x == 0) continue;
      if (side * offset.x < 0) ++crossings;
      side = offset.x;
    }
    const int points = static_cast<int>(vibrato * 2);
    EXPECT_NEAR(crossings, points - 1, 1);
    o.destroy();
    frames(1);
  }
}

TEST(ShakeSeeds, TheSameSeedShakesTheSameWay) {
  auto shake = [](std::uint32_t seed) {
    Engine engine;
    tweens(engine).seedShakes(seed);
    Object& o = engine.scene().createObject("o");
    tweens(engine).shakePosition(o, 0.5f, 1);
    std::vector<Vec3> path;
    for (int f = 0; f < 30; ++f) {
      engine.runFrames(1);
      path.push_back(o.transform().localPosition());
    }
    return path;
  };
  EXPECT_EQ(shake(7), shake(7));
  EXPECT_NE(shake(7), shake(8));
}

TEST(ShakeEasing, AnEasedShakeRunsThroughTheSamePointsOnItsOwnClock) {
  // Offsets after each of the 120 frames of a 2 s shake, from the same seed.
  auto shake = [](std::optional<Ease> ease) {
    Engine engine;
    tweens(engine).seedShakes(3);
    Object& o = engine.scene().createObject("o");
    TweenHandle h = tweens(engine).shakePosition(o, 2, 1);
    if (ease) h.ease(*ease);
    std::vector<Vec3> path;
    for (int f = 0; f < 120; ++f) {
      engine.runFrames(1);
      path.push_back(o.transform().localPosition());
    }
    return path;
  };
  const std::vector<Vec3> plain = shake(std::nullopt), linear = shake(Ease::Linear), eased = shake(Ease::InOutQuad);
  EXPECT_EQ(plain, linear) << "linear unless set";
  // In-out-quad is at 1/8 of the way a quarter in, halfway at half time, at 7/8 three quarters in.
  struct Pair {
    int easedFrame, linearFrame;
  };
  for (const Pair p : {Pair{30, 15}, {60, 60}, {90, 105}}) {
    SCOPED_TRACE(p.easedFrame);
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(eased[p.easedFrame - 1][axis], linear[p.linearFrame - 1][axis], 1e-3f);
  }
  auto widest = [](const std::vector<Vec3>& path, int frames) {
    float w = 0;
    for (int f = 0; f < frames; ++f) w = std::max(w, glm::length(path[f]));
    return w;
  };
  EXPECT_LT(widest(eased, 12), 0.5f * widest(linear, 12)) << "it sets out slowly";
  EXPECT_EQ(eased.back(), Vec3(0)) << "and still ends on its start";
}

}  // namespace
}  // namespace dw::test
