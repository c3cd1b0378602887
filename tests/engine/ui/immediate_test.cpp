// Immediate-mode buttons: drawn from onInterface, true once for a click inside, and taking the pointer
// from the world like any button.

#include "engine/ui/immediate.h"

#include <gtest/gtest.h>

#include "engine/input/pointer.h"
#include "tests/engine/ui/ui_test_support.h"

namespace dw::test {
namespace {

// A debug panel with two buttons of one label and one of another.
class DebugPanel : public Component {
 public:
  int skips = 0, secondSkips = 0, restarts = 0;
  bool shown = true;
  std::vector<bool> overInterface;  // what the world saw at each press
  void onFrame() override {
    // Read in the frame that handles the press, so overInterface gets one entry per press, in
    // press order.
    if (Pointer::of(engine()).wentDown()) overInterface.push_back(ui::Interface::of(engine()).pointerOverInterface());
  }
  void onInterface() override {
    if (!shown) return;
    // The call both draws the button and answers for its click, so adding the bool counts clicks.
    // The next call repeats the label with a rectangle 100 lower.
    skips += ui::button(engine(), "Skip", {20, 20, 200, 80});
    secondSkips += ui::button(engine(), "Skip", {20, 120, 200, 80});
    restarts += ui::button(engine(), "Restart##debug", {320, 20, 200, 80});
  }
};

class Immediate : public UiFixture {
 protected:
  // Base classes are constructed before members, so the engine already has its display, renderer
  // and interface when the panel is added.
  DebugPanel& panel = engine.scene().createObject("Debug").addComponent<DebugPanel>();
};

TEST_F(Immediate, AClickInsideAnswersTrueOnceAndNothingElseDoes) {
  engine.runFrames(2);
  tap({100, 60});
  EXPECT_EQ(panel.skips, 1);
  EXPECT_EQ(panel.secondSkips, 0) << "the second button of a label is its own";
  engine.runFrames(3);
  EXPECT_EQ(panel.skips, 1) << "once";

  tap({100, 160});
  tap({400, 60});
  EXPECT_EQ(panel.secondSkips, 1);
  EXPECT_EQ(panel.restarts, 1);
  // (270, 600) lies outside all three rectangles. The two drags after it put only one end of the
  // click inside the first Skip, the press and then the release, and neither may count.
  tap({270, 600});
  pressAndRelease({100, 60}, {270, 600});
  pressAndRelease({270, 600}, {100, 60});
  EXPECT_EQ(panel.skips, 1) << "outside, slid off, or pressed elsewhere";
}

TEST_F(Immediate, ButtonsGoToTheInterfaceOfTheirOwnEngineNotTheOneMadeLast) {
  Engine other;
  ui::Interface::install(other, content);
  DebugPanel& otherPanel = other.scene().createObject("Debug").addComponent<DebugPanel>();
  other.runFrames(2);
  engine.runFrames(2);
  tap({100, 60});
  // The tap ran frames on engine alone; other needs frames of its own before a click that wrongly
  // reached it could show in its counter.
  other.runFrames(2);
  EXPECT_EQ(panel.skips, 1);
  EXPECT_EQ(otherPanel.skips, 0) << "the other engine's pointer was never pressed";
}

TEST_F(Immediate, ItIsDrawnAboveTheWorldAndTakesThePointerWhileItShows) {
  const dw::Image frame = drawFrame();
  keepScreenshot("immediate.png");
  EXPECT_TRUE(pixelIs(frame, {30, 60}, rgb(0xFF8A5B), 2));
  int light = 0;  // the white label
  for (int y = 20; y < 100; ++y)
    for (int x = 320; x < 520; ++x) light += brightness(frame.pixel(x, y)) > 0.95f;
  EXPECT_GT(light, 100);

  tap({100, 60});
  tap({270, 600});
  panel.shown = false;
  engine.runFrames(2);
  tap({100, 60});
  // One entry per tap: on Skip, on the bare world, and on Skip's place once the panel has stopped
  // calling button.
  EXPECT_EQ(panel.overInterface, (std::vector<bool>{true, false, false}));
}

}  // namespace
}  // namespace dw::test
