// The advertising identifier: refused at once where the platform has none, answered on a later frame
// where it has one, never to an owner that is gone.

#include <gtest/gtest.h>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "platform/device/advertising_id.h"
#include "platform/device/device.h"
#include "platform/device/device_id.h"
#include "tests/platform/device_web_support.h"

namespace dw::test {
namespace {

// Stands for the owner of a request. It counts through a pointer to the fixture's counter, so the
// count can still be read after the component itself has been destroyed.
class Asker : public Component {
 public:
  // Must be set before an answer can arrive, because onAnswer dereferences it unchecked. The
  // routine test leaves it null, since its request is made without a handler.
  int* answers = nullptr;
  std::uint64_t resumedAt = 0;
  AdvertisingIdAnswer last;
  void onAnswer(const AdvertisingIdAnswer& a) {
    last = a;
    ++*answers;
  }
  // Takes the shared pointer by value, so the suspended coroutine owns a share of the request and
  // keeps it alive until it resumes.
  Routine Await(std::shared_ptr<AdvertisingIdRequest> request) {
    co_await waitFor(request);
    resumedAt = time().frameCount();
  }
};

class AdvertisingIdTest : public DeviceWebTest {
 protected:
  // No test here creates the file "none", so the identity of the machine running the tests plays
  // no part. Every engine set up from one fixture shares the same data folder.
  DeviceSettings settings(Platform platform, AdvertisingIdSettings ad = {}) const {
    DeviceSettings s;
    s.platform = platform;
    s.dataDir = root();
    s.machineIdFile = root() / "none";
    s.advertisingId = ad;
    return s;
  }
  Device& setUp(Platform platform, AdvertisingIdSettings ad = {}) {
    return Device::install(engine, settings(platform, ad));
  }
  // An empty `answers` leaves the decision to the platform, while true or false overrules it.
  // `afterFrames` counts frames from the request, not from the start of the engine.
  static AdvertisingIdSettings answering(std::optional<bool> answers, bool tracking = true,
                                         std::string identifier = "", int afterFrames = 1) {
    AdvertisingIdSettings a;
    a.answers = answers;
    a.trackingEnabled = tracking;
    a.identifier = std::move(identifier);
    a.answerAfterFrames = afterFrames;
    return a;
  }
  Engine engine{log()};
  int answers = 0;
};

TEST_F(AdvertisingIdTest, ADesktopRefusesAtOnceAndNeverCalls) {
  setUp(Platform::Desktop);
  auto request = AdvertisingId::of(engine).request([&](const AdvertisingIdAnswer&) { ++answers; });
  EXPECT_TRUE(request->refused());
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(request->answer().identifier, "");
  EXPECT_FALSE(request->answer().trackingEnabled);
  EXPECT_EQ(request->answer().error, "Desktop does not support advertising identifiers");
  // The refusal is already complete, so these frames are here only to catch a handler that is
  // called late.
  engine.runFrames(5);
  EXPECT_EQ(answers, 0);
}

struct WhoAnswers {
  const char* name;
  Platform platform;
  std::optional<bool> answers;
  bool expected;
};

class AdvertisingIdPlatforms : public AdvertisingIdTest, public ::testing::WithParamInterface<WhoAnswers> {};

TEST_P(AdvertisingIdPlatforms, PhonesAnswerAndTheSettingOverrules) {
  setUp(GetParam().platform, answering(GetParam().answers));
  // The refusal is known as soon as request() returns, so no frame has to run.
  EXPECT_EQ(AdvertisingId::of(engine).request()->refused(), !GetParam().expected);
}

// The first three rows leave the setting empty and show each platform's own behaviour. The last
// two turn that round: a desktop that answers and an Android device that refuses.
INSTANTIATE_TEST_SUITE_P(Table, AdvertisingIdPlatforms,
                         ::testing::Values(WhoAnswers{"AndroidAnswers", Platform::Android, std::nullopt, true},
                                           WhoAnswers{"IosAnswers", Platform::Ios, std::nullopt, true},
                                           WhoAnswers{"DesktopDoesNot", Platform::Desktop, std::nullopt, false},
                                           WhoAnswers{"DesktopSetToAnswer", Platform::Desktop, true, true},
                                           WhoAnswers{"AndroidSetNotTo", Platform::Android, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdvertisingIdTest, AnAnswerComesOnTheSetFrameWithTheSetValues) {
  setUp(Platform::Desktop, answering(true, false, "SET-ID", 3));
  // Running two frames first separates a delay counted from the request from an absolute frame
  // number: asked after frame 2 with a delay of 3, the answer is due on frame 5, not frame 3.
  engine.runFrames(2);
  Asker& asker = engine.scene().createObject("Asker").addComponent<Asker>();
  asker.answers = &answers;
  // Passing a reference and a member function ties the answer to the asker's lifetime, unlike the
  // plain lambda used for the desktop.
  auto request = AdvertisingId::of(engine).request(asker.ref<Asker>(), &Asker::onAnswer);
  EXPECT_FALSE(request->refused());
  EXPECT_FALSE(request->isDone()) << "never inside the request";
  engine.runFrames(2);
  EXPECT_EQ(answers, 0);
  engine.runFrames(1);
  ASSERT_EQ(answers, 1);
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(asker.last.identifier, "SET-ID");
  EXPECT_FALSE(asker.last.trackingEnabled);
  EXPECT_EQ(asker.last.error, "");
  engine.runFrames(3);
  EXPECT_EQ(answers, 1) << "one answer per request";
}

TEST_F(AdvertisingIdTest, ARequestInsideAFrameIsAnsweredOnTheNextAndResumesAWaitingRoutine) {
  setUp(Platform::Android);
  engine.frame(1.0 / 60);  // frame 1
  Asker& asker = engine.scene().createObject("Asker").addComponent<Asker>();
  auto request = AdvertisingId::of(engine).request();
  asker.startRoutine(&Asker::Await, request);
  engine.runFrames(1);  // frame 2: answered in the input phase, the routine resumes in the same frame
  EXPECT_TRUE(request->isDone());
  EXPECT_EQ(asker.resumedAt, 2u);
}

TEST_F(AdvertisingIdTest, TheStandInIsStableForTheDeviceAndZeroWithoutTracking) {
  setUp(Platform::Ios);
  auto first = AdvertisingId::of(engine).request();
  engine.runFrames(1);
  const std::string id = first->answer().identifier;
  EXPECT_TRUE(isDeviceUuid(id)) << id;
  EXPECT_TRUE(first->answer().trackingEnabled);
  EXPECT_NE(id, Device::of(engine).uniqueId());

  // A second engine with the same data folder plays the part of a later start on the same device,
  // so an identifier made up per engine or per request would fail the comparison.
  Engine again{log()};
  Device::install(again, settings(Platform::Ios));
  auto second = AdvertisingId::of(again).request();
  again.runFrames(1);
  EXPECT_EQ(second->answer().identifier, id);

  // Installs new settings on the engine already in use. Only tracking is turned off, and the
  // identifier becomes all zeros although the device is the same.
  setUp(Platform::Ios, answering(std::nullopt, false));
  auto untracked = AdvertisingId::of(engine).request();
  engine.runFrames(1);
  EXPECT_EQ(untracked->answer().identifier, "00000000-0000-0000-0000-000000000000");
}

TEST_F(AdvertisingIdTest, NoAnswerReachesADestroyedOwnerOrACancelledRequest) {
  // The delay of 2 leaves a whole frame between the request and its answer, in which the owner can
  // disappear.
  setUp(Platform::Android, answering(std::nullopt, true, "", 2));
  Object& object = engine.scene().createObject("Asker");
  Asker& asker = object.addComponent<Asker>();
  asker.answers = &answers;
  auto toGone = AdvertisingId::of(engine).request(asker.ref<Asker>(), &Asker::onAnswer);
  object.destroy();  // freed at the end of the next frame, one frame before the answer
  engine.runFrames(1);

  // The lambda takes over the only strong reference, so `watch` expires exactly when the handler
  // is destroyed. A copy left in the test would keep it alive and hide a handler that was never
  // released.
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watch = held;
  auto cancelled = AdvertisingId::of(engine).request([this, held = std::move(held)](const AdvertisingIdAnswer&) { ++answers; });
  cancelled->cancel();
  EXPECT_TRUE(watch.expired()) << "cancelling releases what the handler holds";
  // Goes past both due frames: the first request was due on frame 2 and the cancelled one, made
  // after frame 1, on frame 3. This run ends on frame 4.
  engine.runFrames(3);

  // Losing its owner does not leave a request open: it still completes, only without a call.
  EXPECT_TRUE(toGone->isDone());
  EXPECT_TRUE(cancelled->isDone() && cancelled->cancelled());
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(AdvertisingId::of(engine).pending(), 0);
}

}  // namespace
}  // namespace dw::test
