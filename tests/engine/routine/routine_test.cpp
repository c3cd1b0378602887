// Routine timing and ending: zero and fractional waits at several frame rates, real against game time,
// waiting for an operation, stopping from inside, and routines whose component goes away.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "tests/support/case_name.h"

namespace dw::test {
namespace {

// Records on which frame each step of its routines happened.
class Waiter : public Component {
 public:
  // Shared by all routines of this component, so entries stand in the order the routines resumed,
  // and a test with two waits must tell them apart by frame number.
  std::vector<std::uint64_t> resumedAt;

  Routine WaitOnce(double seconds) {
    co_await waitSeconds(seconds);
    resumedAt.push_back(time().frameCount());
  }
  Routine WaitReal(double seconds) {
    co_await waitRealSeconds(seconds);
    resumedAt.push_back(time().frameCount());
  }
  Routine Repeat(int times) {
    // Each wait starts on the frame where the one before it ended, so every round costs at least
    // one whole frame and leftover time within a frame is not carried over to the next wait.
    for (int i = 0; i < times; ++i) co_await waitSeconds(0.01);
    resumedAt.push_back(time().frameCount());
  }
  Routine WaitOp(std::shared_ptr<AsyncOperation> op) {
    co_await waitFor(op);
    resumedAt.push_back(time().frameCount());
  }
  Routine StopsItself() {
    co_await nextFrame();
    resumedAt.push_back(time().frameCount());
    // The stop comes from the running routine itself, so the body goes on to its next co_await and
    // is ended there; the 999 below would show up in the journal if it were resumed again.
    stopAllRoutines();
    co_await nextFrame();
    resumedAt.push_back(999);  // never reached
  }
};

class Routines : public ::testing::Test {
 protected:
  void SetUp() override { engine.log().setToStderr(false); }
  void TearDown() override { engine.log().setToStderr(true); }
  Engine engine;
  // Members are initialised in declaration order, so engine must stay above this reference, whose
  // initialiser already uses its scene.
  Waiter& w = engine.scene().createObject("W").addComponent<Waiter>();
};

struct TimingCase {
  int fps;
  double wait;
  // The wait is rounded up to whole frames, with one as the least: 0.51 s at 30 fps is 15.3
  // frames, so 16, while 0.0 s still gives 1.
  std::uint64_t frames;  // frames after the start frame at which it resumes
};

class WaitTiming : public Routines, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(WaitTiming, ResumesOnTheFirstFrameAtOrAfterTheEnd) {
  const TimingCase c = GetParam();
  engine.frame(1.0 / c.fps);  // start inside frame 1, as a handler would
  w.startRoutine(&Waiter::WaitOnce, c.wait);
  // 200 frames is well past the longest row (90), so a missing entry means the routine never
  // resumed, not that the run was too short.
  engine.runFrames(200, c.fps);
  ASSERT_EQ(w.resumedAt.size(), 1u);
  EXPECT_EQ(w.resumedAt[0], 1 + c.frames);
}

// Several rows end exactly on a frame boundary, such as 0.5 s at 120 fps = 60 frames; there a
// rounding error in the summed frame times would show as one frame too many.
INSTANTIATE_TEST_SUITE_P(Rates, WaitTiming,
                         ::testing::Values(TimingCase{60, 0.0, 1}, TimingCase{30, 0.0, 1}, TimingCase{30, 0.01, 1},
                                           TimingCase{30, 0.1, 3}, TimingCase{30, 0.5, 15}, TimingCase{30, 0.51, 16},
                                           TimingCase{120, 0.01, 2}, TimingCase{120, 0.1, 12},
                                           TimingCase{120, 0.5, 60}, TimingCase{60, 1.5, 90}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so a wait such as 0.01 cannot go in as it is.
                           return "Wait" + numberName(info.param.wait) + "sAt" + std::to_string(info.param.fps) + "Fps";
                         });

TEST_F(Routines, ShortWaitsInALoopTakeOneFrameEachBelowTheirRate) {
  // 100 waits of 0.01 s: one per frame at 30 fps, about one per 0.01 s at 240 fps.
  engine.frame(1.0 / 30);
  w.startRoutine(&Waiter::Repeat, 100);
  engine.runFrames(200, 30);
  ASSERT_EQ(w.resumedAt.size(), 1u);
  // A frame at 30 fps lasts about 0.033 s, longer than one 0.01 s wait, so 100 waits need 100
  // frames after start frame 1.
  EXPECT_EQ(w.resumedAt[0], 101u);
}

TEST_F(Routines, RealTimeWaitsIgnoreTheTimeScale) {
  engine.frame(1.0 / 60);
  engine.clock().setTimeScale(0);
  w.startRoutine(&Waiter::WaitOnce, 0.5);
  w.startRoutine(&Waiter::WaitReal, 0.5);
  engine.runFrames(60);
  // With the scale at 0 only the real-time wait can finish: 0.5 s is 30 frames, counted from frame
  // 1.
  EXPECT_EQ(w.resumedAt, (std::vector<std::uint64_t>{31}));
  engine.clock().setTimeScale(1);
  engine.runFrames(60);
  // The game-time wait made no progress during the 60 frozen frames; it starts counting after
  // frame 61 and needs its full 30 frames, hence 91.
  EXPECT_EQ(w.resumedAt, (std::vector<std::uint64_t>{31, 91}));
}

TEST_F(Routines, WaitingForAnOperationResumesOnTheFrameAfterItCompletes) {
  auto op = std::make_shared<AsyncOperation>();
  w.startRoutine(&Waiter::WaitOp, op);
  engine.runFrames(5);
  EXPECT_TRUE(w.resumedAt.empty());
  // Completed between frames 5 and 6, so frame 6 is the first that can resume the routine.
  op->complete();
  engine.runFrames(1);
  EXPECT_EQ(w.resumedAt, (std::vector<std::uint64_t>{6}));
}

TEST_F(Routines, ResumeAfterEveryFrameHandlersInStartOrder) {
  std::vector<std::string> order;
  struct Stepper : Component {
    std::vector<std::string>* order;
    void onFrame() override { order->push_back("frame"); }
    // The label is taken by value because the coroutine outlives the call that starts it; a
    // reference parameter could dangle after the first co_await.
    Routine Step(std::string label) {
      for (;;) {
        co_await nextFrame();
        order->push_back(label);
      }
    }
  };
  auto& s = engine.scene().createObject("S").addComponent<Stepper>();
  s.order = &order;
  s.startRoutine(&Stepper::Step, std::string("one"));
  s.startRoutine(&Stepper::Step, std::string("two"));
  engine.runFrames(2);
  EXPECT_EQ(order, (std::vector<std::string>{"frame", "one", "two", "frame", "one", "two"}));
}

TEST_F(Routines, StoppingFromInsideEndsTheRoutineAtItsNextWait) {
  w.startRoutine(&Waiter::StopsItself);
  engine.runFrames(5);
  EXPECT_EQ(w.resumedAt, (std::vector<std::uint64_t>{1}));
  EXPECT_EQ(w.routineCount(), 0);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, StopOneLeavesTheOthers) {
  RoutineId a = w.startRoutine(&Waiter::WaitOnce, 0.1);
  w.startRoutine(&Waiter::WaitOnce, 0.2);
  // Without this stop both waits would end within the simulated second and leave two entries.
  w.stopRoutine(a);
  engine.runFor(1);
  EXPECT_EQ(w.resumedAt.size(), 1u);
}

TEST_F(Routines, RoutinesEndQuietlyWhenTheirObjectIsDestroyed) {
  w.startRoutine(&Waiter::WaitOnce, 0.5);
  w.object().destroy();
  // The object goes away during this run, so w must not be used afterwards; only the engine's own
  // count is checked.
  engine.runFor(1);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST_F(Routines, StartingOnAnInactiveObjectIsRefusedWithALogLine) {
  std::vector<std::string> lines;
  int id = engine.log().addListener([&](std::string_view l) { lines.emplace_back(l); });
  w.object().setActive(false);
  // An id of 0 stands for a refused start.
  EXPECT_EQ(w.startRoutine(&Waiter::WaitOnce, 0.0), 0u);
  // The listener writes into the local lines, so it must be gone before that vector is.
  engine.log().removeListener(id);
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_EQ(engine.routines().count(), 0u);
}

TEST(Clock, FiveSimulatedSecondsGiveTheSameResultEveryRun) {
  auto run = [] {
    Engine engine;
    Waiter& w = engine.scene().createObject("W").addComponent<Waiter>();
    for (int i = 1; i <= 5; ++i) w.startRoutine(&Waiter::WaitOnce, i * 0.7);
    engine.runFor(5);
    return std::make_pair(w.resumedAt, engine.clock().time());
  };
  const auto first = run();
  EXPECT_EQ(first, run());
  EXPECT_NEAR(first.second, 5.0, 1e-9);
  // At 60 fps 0.7 s is 42 frames, so the five waits end on multiples of 42; the last, 3.5 s, ends
  // on frame 210 of 300.
  EXPECT_EQ(first.first, (std::vector<std::uint64_t>{42, 84, 126, 168, 210}));
}

}  // namespace
}  // namespace dw::test
