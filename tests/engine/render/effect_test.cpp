// Effects play for their duration, draw while they play, and then take their object away.

#include "engine/render/effect.h"

#include <gtest/gtest.h>

#include "engine/render/palette.h"
#include "tests/engine/render/render_test_support.h"

namespace dw::test {
namespace {

// Runs the same two tests for three kinds of effect, by comparing frames with an empty sky and
// watching whether the effect's object still exists. The helper starts an effect of the kind under
// test, and the engine's clock then carries it to its end. Once that has happened the effect's
// reference is dead, so tests hold a Ref to the object instead.
class Effects : public RenderFixture, public ::testing::WithParamInterface<EffectKind> {
 protected:
  Effect& start(float duration) {
    Object& o = engine.scene().createObject("effect");
    o.transform().setPosition({0, -1, 0});
    Effect& e = o.addComponent<Effect>();
    e.kind = GetParam();
    e.duration = duration;
    e.size = 2;
    return e;
  }
  /// Pixels around the effect that differ from an empty sky.
  int changedPixels(const Image& img, const Image& sky) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.rgba(x, y) != sky.rgba(x, y);
    return n;
  }
};

TEST_P(Effects, DrawWhilePlayingAndDestroyTheirObjectAfterTheDuration) {
  const Image sky = drawFrame();
  Effect& e = start(0.5f);
  // Taken while the object lives; it turns false once the object is destroyed.
  const Ref<Object> obj = e.object().ref();
  engine.runFor(0.25);
  EXPECT_GT(changedPixels(display->readFrame(), sky), 200) << "visible half way";
  // The checks fall at 0.25, 0.45 and 0.55 seconds, either side of the duration of 0.5.
  engine.runFor(0.2);
  ASSERT_TRUE(obj) << "still playing just before the end";
  engine.runFor(0.1);
  EXPECT_FALSE(obj);
  EXPECT_EQ(changedPixels(drawFrame(), sky), 0) << "nothing left behind";
}

TEST_P(Effects, ADurationOfZeroEndsOnTheFirstFrame) {
  const Ref<Object> obj = start(0).object().ref();
  engine.runFrames(3);
  EXPECT_FALSE(obj);
}

INSTANTIATE_TEST_SUITE_P(Kinds, Effects, ::testing::Values(EffectKind::Smoke, EffectKind::Flame, EffectKind::Splash),
                         [](const auto& info) {
                           // The enum value serves as the index into the name table.
                           return std::string(EnumNames<EffectKind>::values[int(info.param)].name);
                         });

}  // namespace
}  // namespace dw::test
