// The host every stand-in answers through: deliveries come from later frames in due order, the wall clock
// moves with the engine's real time, and handler lists drop what their subscriptions let go.

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "platform/host/listeners.h"
#include "tests/platform/services/services_test_support.h"

namespace dw::platform::test {
namespace {

// Posts from inside its every-frame handler, as game code calling a stand-in does.
class Poster : public Component {
 public:
  ServiceHost* host = nullptr;
  std::vector<std::string>* seen = nullptr;
  bool posted = false;

 protected:
  void onFrame() override {
    if (posted) return;
    posted = true;
    host->postAfter(0.1, [s = seen] { s->push_back("late"); });
    host->post([this] {
      seen->push_back("soon");
      // An answer posted by a handler waits for the next pass.
      host->post([s = seen] { s->push_back("chained"); });
    });
    seen->push_back("posted");
  }
};

TEST(ServiceHost, DeliversFromLaterPumpPassesInDueOrderNeverInsideThePost) {
  TempDir dir;
  Log log;
  ServicesEnv env(log, dir.path());
  std::vector<std::string> seen;
  auto& poster = env.engine.scene().createObject("P").addComponent<Poster>();
  poster.host = &env.host;
  poster.seen = &seen;

  env.engine.frame(1.0 / 60);  // posts during the frame, after this frame's pass
  EXPECT_EQ(seen, (std::vector<std::string>{"posted"}));
  env.engine.frame(1.0 / 60);
  EXPECT_EQ(seen, (std::vector<std::string>{"posted", "soon"}));
  env.engine.frame(1.0 / 60);
  EXPECT_EQ(seen, (std::vector<std::string>{"posted", "soon", "chained"}));
  env.engine.runFrames(3);  // 0.1 s after the post (frame 1) is frame 7
  EXPECT_EQ(seen.size(), 3u);
  env.engine.frame(1.0 / 60);
  EXPECT_EQ(seen.back(), "late");
  EXPECT_EQ(env.host.waiting(), 0u);
}

TEST(ServiceHost, WallClockMovesWithTheEngineRealTimeOnly) {
  TempDir dir;
  Log log;
  ServicesEnv env(log, dir.path());
  env.engine.clock().setTimeScale(0);  // game time stands still; real time does not
  env.engine.runFor(2.0);
  EXPECT_EQ(unixMillis(env.host.wallNow()) - unixMillis(testEpoch()), 2000);
  EXPECT_EQ(utcText(env.host.wallNow()), "2025-03-01T12:00:02.000Z");
  EXPECT_EQ(utcText(fromUnixMillis(-1)), "1969-12-31T23:59:59.999Z");
}

TEST(Listeners, SubscriptionsTakeTheirHandlerOutEvenDuringARaise) {
  Listeners<int> event;
  std::vector<std::string> calls;
  Subscription second;
  Subscription first = event.add([&](int v) {
    calls.push_back("first " + std::to_string(v));
    second.reset();  // taken out before it ran: it does not run
  });
  second = event.add([&](int) { calls.push_back("second"); });
  Subscription added;
  Subscription third = event.add([&](int) {
    calls.push_back("third");
    if (!added.active()) added = event.add([&](int) { calls.push_back("added"); });
  });
  event.raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "third"}));
  calls.clear();
  { Subscription gone = std::move(first); }
  event.raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));
  EXPECT_EQ(event.size(), 2u);
}

TEST(Listeners, ASubscriptionMayOutliveItsList) {
  Subscription s;
  {
    Listeners<> event;
    s = event.add([] {});
    EXPECT_TRUE(s.active());
  }
  EXPECT_FALSE(s.active());
  s.reset();
}

}  // namespace
}  // namespace dw::platform::test
