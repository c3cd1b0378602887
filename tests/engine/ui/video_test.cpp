// Video clips: animated pictures from content/videos play on game time by their own frame delays,
// loop or hold, and show on every raw image they play onto.

#include "engine/ui/video.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/ui/raw_image.h"
#include "tests/engine/ui/ui_test_support.h"

namespace dw::test {
namespace {

// Three colours far enough apart that one pixel tells which frame of the clip is on show.
const Color first = rgb(0xFF8A5B), second = rgb(0x6CC18A), third = rgb(0x4AA8E0);

class Videos : public UiFixture {
 protected:
  void SetUp() override {
    // 0.1 s, 0.2 s, 0.1 s: a 0.4 s clip.
    const std::vector<std::uint8_t> gif = flatFramesGif(8, 8, {first, second, third}, {10, 20, 10});
    // The unnamed stream is closed at the end of this statement, so the whole file is on disk
    // before a test names the clip.
    std::ofstream(content / "videos" / "drag_hint.gif", std::ios::binary)
        .write(reinterpret_cast<const char*>(gif.data()), std::streamsize(gif.size()));
  }
  // A player with two raw images, one each side of the screen.
  ui::VideoPlayer& addPlayer(bool loop) {
    Object& root = addRoot();
    left = &addBox(root, "Left", {0.25f, 0.5f}, {0, 0}, {160, 160}).addComponent<ui::RawImage>();
    right = &addBox(root, "Right", {0.75f, 0.5f}, {0, 0}, {160, 160}).addComponent<ui::RawImage>();
    Object& o = root.createChild("Player");
    ui::VideoPlayer& player = o.addComponent<ui::VideoPlayer>();
    player.clip = "drag_hint";
    player.loop = loop;
    player.addTarget(*left);
    player.addTarget(*right);
    return player;
  }
  // Runs frames of 1/60 s until game time reaches `seconds`.
  void runTo(double seconds) {
    while (engine.clock().time() < seconds - 1e-9) engine.frame(1.0 / 60);
  }
  ui::RawImage* left = nullptr;
  ui::RawImage* right = nullptr;
};

TEST_F(Videos, FramesFollowTheirDelaysOnGameTimeAndLoop) {
  ui::VideoPlayer& player = addPlayer(true);
  // The frame count is asked for before any engine frame has run.
  ASSERT_EQ(player.frameCount(), 3);
  struct Step {
    double at;
    int frame;
    Color color;
  };
  // The frames cover 0 to 0.1, 0.1 to 0.3 and 0.3 to 0.4 s, so 0.1 and 0.3 check that a boundary
  // belongs to the later frame. 0.45 is 0.05 into the second round, and 0.55 is 0.15 into it. Each
  // time is a whole number of 1/60 s steps.
  for (const Step s : {Step{0.05, 0, first}, Step{0.1, 1, second}, Step{0.25, 1, second}, Step{0.3, 2, third},
                       Step{0.45, 0, first}, Step{0.55, 1, second}}) {
    SCOPED_TRACE(s.at);
    runTo(s.at);
    EXPECT_EQ(player.frame(), s.frame);
    const dw::Image frame = display->readFrame();
    // The centres of the two boxes: 0.25 x 540 = 135, 0.75 x 540 = 405 and 0.5 x 960 = 480.
    EXPECT_TRUE(pixelIs(frame, {135, 480}, s.color, 1));
    EXPECT_TRUE(pixelIs(frame, {405, 480}, s.color, 1)) << "every raw image it plays onto";
  }
  EXPECT_TRUE(player.isPlaying());

  engine.clock().setTimeScale(0);  // the game paused: the clip too
  // A count of frames, because runTo waits for game time and would never return at time scale 0.
  engine.runFrames(30);
  EXPECT_EQ(player.frame(), 1);
  engine.clock().setTimeScale(1);

  player.stop();
  engine.frame(1.0 / 60);
  EXPECT_EQ(player.frame(), 0);
  EXPECT_TRUE(pixelIs(display->readFrame(), {135, 480}, first, 1)) << "stopped on its first frame";
  player.play();
  // 0.15 s from the start is in the second frame. Had the clip gone on from where it stood, 0.15 s
  // into its round, it would be at 0.3 s, the third frame.
  runTo(engine.clock().time() + 0.15);
  EXPECT_EQ(player.frame(), 1) << "played again from the start";

  player.setEnabled(false);
  EXPECT_FALSE(pixelIs(drawFrame(), {135, 480}, second, 20)) << "nothing once switched off";
}

TEST_F(Videos, AClipThatDoesNotLoopHoldsItsLastFrame) {
  ui::VideoPlayer& player = addPlayer(false);
  // 0.35 s is inside the last frame, which ends at 0.4 s.
  runTo(0.35);
  EXPECT_TRUE(player.isPlaying());
  runTo(1.0);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.frame(), 2);
  EXPECT_TRUE(pixelIs(display->readFrame(), {135, 480}, third, 1));
}

TEST_F(Videos, AMissingClipIsLoggedOnceAndShowsNothing) {
  std::vector<std::string> lines;
  const int id = engine.log().addListener([&](std::string_view l) { lines.emplace_back(l); });
  ui::VideoPlayer& player = addPlayer(true);
  player.setClip("no_such_clip");
  player.play();
  engine.runFrames(3);
  // The listener holds a reference to the local `lines`, and the engine belongs to the fixture and
  // outlives it, so it is removed before the test returns.
  engine.log().removeListener(id);
  EXPECT_EQ(player.frameCount(), 0);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no_such_clip"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace dw::test
