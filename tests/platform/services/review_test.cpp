// The review request as the game's routine waits on it: the request ends later with the information or,
// by the setting, an error; the launch shows the dialog, which blocks the pointer, and ends when the
// player leaves it. Information is good for one launch.

#include <gtest/gtest.h>

#include "engine/scene/object.h"
#include "platform/review/review_service.h"
#include "tests/platform/services/services_test_support.h"

namespace dw::platform::test {
namespace {

// Asks for a review as the game manager does: request, wait, launch unless it failed, wait.
class Asker : public Component {
 public:
  std::vector<std::string> steps;
  std::optional<ReviewInfo> info;

  Routine RequireRate() {
    auto& review = ReviewService::of(engine());
    auto request = review.requestReviewFlow();
    steps.push_back(request->isDone() ? "done at once" : "requested");
    co_await waitFor(request);
    if (request->failed()) {
      steps.push_back("failed: " + request->error());
      co_return;
    }
    info = request->info();
    auto launch = review.launchReviewFlow(*info);
    steps.push_back(launch->isDone() ? "launch done at once" : "launched");
    co_await waitFor(launch);
    steps.push_back("left");
  }
};

class Review : public ::testing::Test {
 protected:
  TempDir dir;
  LogCapture logs;
  ServicesEnv env{logs.log(), dir.path()};
  ReviewService& review = ReviewService::of(env.engine);
  Asker& asker = env.engine.scene().createObject("GameManager").addComponent<Asker>();
  void frame() { env.engine.frame(1.0 / 60); }
};

struct Leave {
  const char* name;
  int star;  // 1..5 presses that star, 0 presses "Not now"
  const char* said;
};

class ReviewLeave : public Review, public ::testing::WithParamInterface<Leave> {};

TEST_P(ReviewLeave, TheDialogBlocksThePointerUntilThePlayerLeavesIt) {
  asker.startRoutine(&Asker::RequireRate);
  EXPECT_EQ(asker.steps, (std::vector<std::string>{"requested"}));
  env.engine.runFor(0.25);
  EXPECT_EQ(asker.steps.size(), 1u);
  env.engine.runFor(0.1);
  EXPECT_EQ(asker.steps, (std::vector<std::string>{"requested", "launched"}));
  EXPECT_TRUE(review.dialog().shown());
  EXPECT_TRUE(ScreenOverlays::of(env.engine).pointerBlocked());

  tap(env.engine, review.dialog().panel().origin + Vec2(2, 2));  // on the panel, on no button
  EXPECT_TRUE(review.dialog().shown());
  const ScreenRect button = GetParam().star ? review.dialog().stars()[GetParam().star - 1] : review.dialog().notNow();
  tap(env.engine, button.centre());
  EXPECT_FALSE(review.dialog().shown());
  EXPECT_EQ(asker.steps.back(), "left");
  EXPECT_EQ(logs.count(GetParam().said), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ReviewLeave,
                         ::testing::Values(Leave{"OneStar", 1, "gave 1 star"}, Leave{"FiveStars", 5, "gave 5 star"},
                                           Leave{"NotNow", 0, "Not now"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Review, TheSettingMakesTheRequestFailAndNothingIsShown) {
  review.settings().requestFails = true;
  asker.startRoutine(&Asker::RequireRate);
  env.engine.runFor(1);
  ASSERT_EQ(asker.steps.size(), 2u);
  EXPECT_TRUE(asker.steps[1].starts_with("failed: ")) << asker.steps[1];
  EXPECT_FALSE(review.dialog().shown());
}

TEST_F(Review, InformationLaunchesOnceAndTheAutoCloseSettingLeavesForThePlayer) {
  review.settings().autoCloseSeconds = 2;
  asker.startRoutine(&Asker::RequireRate);
  env.engine.runFor(1);
  ASSERT_TRUE(review.dialog().shown());
  env.engine.runFor(1.4);
  EXPECT_FALSE(review.dialog().shown());
  EXPECT_EQ(asker.steps.back(), "left");

  auto again = review.launchReviewFlow(*asker.info);
  EXPECT_FALSE(again->isDone());  // not inside the call, even when nothing is shown
  frame();
  EXPECT_TRUE(again->isDone());
  EXPECT_FALSE(review.dialog().shown());
  EXPECT_EQ(logs.count("was used before"), 1);
}

}  // namespace
}  // namespace dw::platform::test
