// What the ads put on screen: the full-screen overlay's countdown and close button, the banner strip, the
// game underneath running without pointer input while an ad shows, and what the draw hook is given.

#include <gtest/gtest.h>

#include "engine/input/pointer.h"
#include "engine/scene/object.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/ad_sdk_key.h"
#include "tests/platform/services/services_test_support.h"
#include "tests/support/case_name.h"

namespace dw::platform::test {
namespace {

// Steps an engine through frames with a counting component as the game, and checks what ads do to
// its input and to the drawing. The fixture sets the key, loads both full-screen formats and runs
// two seconds. A test then shows an ad or a banner, taps or steps frames, and compares the game's
// counters, the overlay's state or a recorded canvas. Expected rectangles are for a 540 by 960
// screen with y growing downwards, until a test sets another size.
const std::string is = "0123456789abcdef";
const std::string rv = "fedcba9876543210";
const std::string banner = "00112233445566ff";

// The game underneath: counts its frames and what the pointer told it.
class Game : public Component {
 public:
  int frames = 0, downs = 0, ups = 0, heldFrames = 0;

 protected:
  void onFrame() override {
    ++frames;
    const Pointer& p = Pointer::of(engine());
    downs += p.wentDown();
    ups += p.wentUp();
    heldFrames += p.held();
  }
};

class AdScreen : public ::testing::Test {
 protected:
  // Declaration order matters: env is built from logs and dir, and ads and game are references
  // into env.engine. Destruction runs the other way, so the engine goes before the log and folder
  // it was given.
  TempDir dir;
  LogCapture logs;
  ServicesEnv env{logs.log(), dir.path()};
  AdNetwork& ads = AdNetwork::of(env.engine);
  Game& game = env.engine.scene().createObject("Game").addComponent<Game>();

  AdScreen() {
    ads.setSdkKey(builtInAdSdkKey());
    ads.loadInterstitial(is);
    ads.loadRewarded(rv);
    // Tests show ads straight away, so the loads asked for above must be answered within these two
    // seconds.
    env.engine.runFor(2);
  }
  void frame() { env.engine.frame(1.0 / 60); }
};

TEST_F(AdScreen, TheGameKeepsRunningButGetsNoPointerInputWhileAnAdShows) {
  const Vec2 inGame{100, 500};
  tap(env.engine, inGame);
  EXPECT_EQ(game.downs, 1);

  // A hold that began in the game ends for it when the ad comes up; its release never shows.
  Pointer::of(env.engine).press(inGame);
  frame();
  EXPECT_EQ(game.downs, 2);
  ads.showInterstitial(is);
  frame();
  EXPECT_TRUE(ScreenOverlays::of(env.engine).pointerBlocked());
  // Read once the ad is up, so the held frames from before it are already in the count and the
  // final comparison catches any added under the ad.
  const int heldBefore = game.heldFrames;
  Pointer::of(env.engine).release(inGame);
  frame();

  // Taps and holds on the ad reach it, not the game.
  const int framesBefore = game.frames;
  tap(env.engine, inGame);
  Pointer::of(env.engine).press(inGame);
  env.engine.runFor(3);
  Pointer::of(env.engine).release(inGame);
  frame();
  // Three seconds at 60 frames a second are 180. The last frame() is one more and the tap accounts
  // for the other.
  EXPECT_EQ(game.frames - framesBefore, 2 + 180);  // it ran every frame underneath
  ASSERT_TRUE(ads.overlay().closeButton());
  tap(env.engine, ads.overlay().closeButton()->centre());
  EXPECT_FALSE(ads.overlay().shown());
  EXPECT_FALSE(ScreenOverlays::of(env.engine).pointerBlocked());
  // Two downs are the first tap and the hold. The one up is the first tap's, since the hold's
  // release, the taps on the ad and the press on the close button stayed away from the game.
  EXPECT_EQ(game.downs, 2);
  EXPECT_EQ(game.ups, 1);
  EXPECT_EQ(game.heldFrames, heldBefore);

  tap(env.engine, inGame);
  EXPECT_EQ(game.downs, 3);
  EXPECT_EQ(game.ups, 2);
}

struct CountdownCase {
  AdFormat format;
  double after;  // real seconds on screen
  std::string text;
  bool closeButton;
};

class Countdown : public AdScreen, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(Countdown, ShowsTheWholeSecondsLeftAndTheCloseButtonWhenItMayBePressed) {
  const CountdownCase& c = GetParam();
  if (c.format == AdFormat::Interstitial) ads.showInterstitial(is);
  else ads.showRewarded(rv);
  env.engine.runFor(c.after);
  EXPECT_TRUE(ads.overlay().shown());
  EXPECT_EQ(ads.overlay().countdownText(), c.text);
  EXPECT_EQ(ads.overlay().closeButton().has_value(), c.closeButton);
}

// Time left is rounded up: 2.5 s into an interstitial's 3 leaves 0.5, shown as 1. At 3.0 the text
// empties and the button appears. A rewarded ad counts from 5 but has its button from the start.
INSTANTIATE_TEST_SUITE_P(Cases, Countdown,
                         ::testing::Values(CountdownCase{AdFormat::Interstitial, 0, "Close in 3", false},
                                           CountdownCase{AdFormat::Interstitial, 1.0, "Close in 2", false},
                                           CountdownCase{AdFormat::Interstitial, 2.5, "Close in 1", false},
                                           CountdownCase{AdFormat::Interstitial, 3.0, "", true},
                                           CountdownCase{AdFormat::Interstitial, 30.0, "", true},
                                           CountdownCase{AdFormat::Rewarded, 0, "Reward in 5", true},
                                           CountdownCase{AdFormat::Rewarded, 4.5, "Reward in 1", true}),
                         [](const auto& info) {
                           const char* format = info.param.format == AdFormat::Interstitial ? "Interstitial" : "Rewarded";
                           // The parentheses make a std::string first; format and "After" are both
                           // plain character pointers and can't be added to each other.
                           return format + ("After" + dw::test::numberName(info.param.after) + "s");
                         });

TEST_F(AdScreen, TheBannerIsAStripAtTheBottomOnceFilledAndTakesThePressesOnIt) {
  // Set before the banner is created, so that its first request already finds no fill.
  ads.settings().fillRate = 0;
  ads.settings().bannerRetrySeconds = 5;
  ads.createBanner(banner, BannerPosition::BottomCentre);
  ads.showBanner(banner);
  env.engine.runFor(2);
  EXPECT_FALSE(ads.bannerShowing(banner));  // no fill: it asks again later
  ads.settings().fillRate = 1;
  // The failed request fell within the first two seconds, so a retry five seconds after it falls
  // within this run.
  env.engine.runFor(5);
  ASSERT_TRUE(ads.bannerShowing(banner));
  const ScreenRect strip = *ads.banners().rectOf(banner);
  EXPECT_EQ(strip, (ScreenRect{{0, 960 - 75}, {540, 75}}));

  tap(env.engine, strip.centre());
  EXPECT_EQ(game.downs, 0);
  // The strip starts at y = 960 - 75 = 885, so this tap at 884 is just above it and reaches the
  // game.
  tap(env.engine, {270, strip.origin.y - 1});
  EXPECT_EQ(game.downs, 1);
  ads.hideBanner(banner);
  EXPECT_FALSE(ads.banners().rectOf(banner));
  tap(env.engine, strip.centre());
  EXPECT_EQ(game.downs, 2);
}

TEST_F(AdScreen, TheDrawHookGetsTheBannerThenTheAdWithItsCountdownAndCloseButton) {
  ads.createBanner(banner, BannerPosition::BottomCentre);
  ads.showBanner(banner);
  env.engine.runFor(2);
  ads.showInterstitial(is);
  frame();
  RecordingCanvas canvas;
  ScreenOverlays::of(env.engine).draw(canvas);
  // The banner's label comes first and the ad's after it, so the ad is drawn over the banner. One
  // frame in, 3 - 1/60 s still rounds up to 3.
  EXPECT_EQ(canvas.textList(), (std::vector<std::string>{"Advertisement", "Advertisement", "Close in 3"}));
  ASSERT_GE(canvas.rects.size(), 2u);
  EXPECT_EQ(canvas.rects[0], *ads.banners().rectOf(banner));
  EXPECT_EQ(canvas.rects[1], (ScreenRect{{0, 0}, {540, 960}}));

  env.engine.runFor(3);
  RecordingCanvas later;
  // The size changes with no frame before the draw, so the layout has to follow the new size at
  // once. The button must then start right of 1080 * 0.8 = 864, which lies outside the old 540
  // width.
  ScreenOverlays::of(env.engine).setScreenSize({1080, 1920});
  ScreenOverlays::of(env.engine).draw(later);
  EXPECT_EQ(later.textList(), (std::vector<std::string>{"Advertisement", "Advertisement", "X"}));
  EXPECT_EQ(later.rects.back(), *ads.overlay().closeButton());
  EXPECT_EQ(later.texts.back().box, *ads.overlay().closeButton());
  EXPECT_GT(ads.overlay().closeButton()->origin.x, 1080 * 0.8f);
}

}  // namespace
}  // namespace dw::platform::test
