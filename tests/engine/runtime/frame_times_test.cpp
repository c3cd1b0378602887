// A frame's times land in the phase that spent them, and the interface's drawing leaves the drawing's share.

#include "engine/runtime/frame_times.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/runtime/engine.h"

namespace dw::test {
namespace {

using namespace std::chrono_literals;

void spend(std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); }

TEST(FrameTimes, EachPhaseGetsWhatItSpent) {
  Engine engine;
  engine.addSystem(FramePhase::Input, [] { spend(2ms); });
  engine.addSystem(FramePhase::Physics, [] { spend(4ms); });
  engine.addSystem(FramePhase::Tweens, [] { spend(6ms); });
  // The draw step spends 8 ms in all, 3 of them on what it says is the interface.
  engine.addSystem(FramePhase::Draw, [&engine] {
    spend(5ms);
    const auto start = std::chrono::steady_clock::now();
    spend(3ms);
    engine.countAsInterface(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  });
  std::vector<FrameTimes> seen;
  engine.addFrameObserver([&seen](const FrameTimes& f) { seen.push_back(f); });
  engine.runFrames(1);
  const auto start = std::chrono::steady_clock::now();
  engine.runFrames(1);
  const double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  ASSERT_EQ(seen.size(), 2u);
  const FrameTimes& f = engine.lastFrameTimes();
  EXPECT_EQ(f.total(), seen.back().total());
  // Sleeps last at least as long as asked; a loaded machine may stretch any phase, so only lower bounds.
  EXPECT_GE(f.input, 0.002);
  EXPECT_GE(f.physics, 0.004);
  EXPECT_GE(f.handlers, 0.006);
  EXPECT_GE(f.interface, 0.003);
  EXPECT_GE(f.drawing, 0.005);
  EXPECT_GE(f.total(), 0.020);
  // The interface's share came out of the draw step's, not on top of it: no more than the frame took.
  EXPECT_LE(f.total(), whole);
}

}  // namespace
}  // namespace dw::test
