// The primary pointer as handlers see it, frame by frame.

#include "engine/input/pointer.h"

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"

namespace dw::test {
namespace {

// What a handler would read in one frame. Comparing all three flags together also catches one that
// is set when it should not be.
struct Seen {
  bool down, held, up;
  friend bool operator==(const Seen&, const Seen&) = default;
};

// Lets a failed comparison print the flags by name.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << "{down " << s.down << ", held " << s.held << ", up " << s.up << "}";
}

class PointerFrames : public ::testing::Test {
 protected:
  Engine engine;
  Pointer& pointer = Pointer::of(engine);
  // Runs one frame and then reads the flags, so input given before the call shows in this frame.
  Seen frame() {
    engine.frame(1.0 / 60);
    return {pointer.wentDown(), pointer.held(), pointer.wentUp()};
  }
};

TEST_F(PointerFrames, PressHoldReleaseShowOnceEachInTheFramesAfterThem) {
  pointer.press({10, 20});
  EXPECT_EQ(frame(), (Seen{true, true, false}));
  pointer.move({30, 40});
  EXPECT_EQ(frame(), (Seen{false, true, false}));
  EXPECT_EQ(pointer.position(), Vec2(30, 40));
  pointer.release({35, 45});
  // In the frame of the release, held is already false; one frame later up is false as well.
  EXPECT_EQ(frame(), (Seen{false, false, true}));
  EXPECT_EQ(frame(), (Seen{false, false, false}));
  EXPECT_EQ(pointer.position(), Vec2(35, 45));
}

TEST_F(PointerFrames, ATapBetweenTwoFramesIsNeverLost) {
  pointer.press({5, 5});
  pointer.release({6, 6});
  // Both edges show in the same frame while held is false, so code that looks only at held would
  // miss such a tap.
  EXPECT_EQ(frame(), (Seen{true, false, true}));
  EXPECT_EQ(frame(), (Seen{false, false, false}));
}

TEST_F(PointerFrames, RepeatedPressesWithoutReleaseCountOnce) {
  pointer.press({1, 1});
  // A press while already down is no new gesture, and the second release below is likewise
  // ignored.
  pointer.press({2, 2});
  EXPECT_EQ(frame(), (Seen{true, true, false}));
  pointer.release({2, 2});
  pointer.release({2, 2});
  EXPECT_EQ(frame(), (Seen{false, false, true}));
}

TEST_F(PointerFrames, ACapturedGestureStaysHiddenToItsEnd) {
  pointer.press({1, 1});
  engine.frame(1.0 / 60);
  pointer.capture();  // an overlay takes the press in the frame it went down
  // Read without running another frame: capturing hides even the press this frame had already
  // reported.
  EXPECT_EQ((Seen{pointer.wentDown(), pointer.held(), pointer.wentUp()}), (Seen{false, false, false}));
  pointer.move({3, 3});
  EXPECT_EQ(frame(), (Seen{false, false, false}));
  EXPECT_TRUE(pointer.captured());
  pointer.release({3, 3});
  EXPECT_EQ(frame(), (Seen{false, false, false})) << "its release is hidden too";
  // The capture lasts through the frame that deals with the release and is gone after it, so the
  // next press is seen normally.
  EXPECT_FALSE(pointer.captured());
  pointer.press({4, 4});
  EXPECT_EQ(frame(), (Seen{true, true, false})) << "the next gesture is the game's again";
}

}  // namespace
}  // namespace dw::test
