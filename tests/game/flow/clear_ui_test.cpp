// The clear screen's entrances: each kind's timing and hidden look, the stars falling one after another
// and ringing as they land, replays on a hide and show, the star offer's pulse, and the late refusal.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"
#include "game/flow/clear_ui_tween.h"
#include "game/flow/ui_manager.h"
#include "tests/support/scratch.h"
#include "tests/support/wav_file.h"

using namespace dw::game;

namespace {

using dw::Object;

/// One screen element with its entrance, hidden as the scene leaves it; a star also carries its text
/// (the colour that fades), its second visual (child 0) and its landing sound.
class ClearElement : public ::testing::Test {
 public:
  ClearElement() {
    dw::test::writeWav(dir.path() / "sounds" / "star.wav", 0.5);
    dw::AudioDevice::of(engine).setContentDir(dir.path());
  }

  ClearUITween& make(const std::string& uiName, float starDelay = 0) {
    Object& o = engine.scene().createObject(uiName.empty() ? "element" : uiName);
    o.setActive(false);
    text = &o.addComponent<dw::ui::Text>();
    sound = &o.addComponent<dw::AudioSource>();
    sound->clip = "star";
    sparkle = &o.createChild("Sparkle");
    sparkle->setActive(false);
    ClearUITween& t = o.addComponent<ClearUITween>();
    t.uiName = uiName;
    t.starDelayTime = starDelay;
    element = &o;
    return t;
  }
  void show() { element->setActive(true); }
  void hide() { element->setActive(false); }
  /// Runs until `seconds` after `since` on the game clock.
  void runTo(double since, double seconds) { engine.runFor(since + seconds - engine.clock().time()); }
  double now() const { return engine.clock().time(); }
  float scale() const { return element->transform().localScale().x; }
  float alpha() const { return text->color.a; }

  struct Silent {
    Silent() { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
  } silent;
  dw::test::LogCapture logs;
  dw::test::TempDir dir{"dw-clear-ui"};
  dw::Engine engine{logs.log()};
  UIManager& ui = engine.scene().createObject("Managers").addComponent<UIManager>();
  Object* element = nullptr;
  Object* sparkle = nullptr;
  dw::ui::Text* text = nullptr;
  dw::AudioSource* sound = nullptr;
};

constexpr double settle = 0.05;  // a few frames past an end, seconds

struct StarCase {
  float delay;
  bool soundOn;
};

TEST_F(ClearElement, StarWaitsItsDelayThenFallsFadesInAndLands) {
  for (const StarCase c : {StarCase{0.0f, true}, StarCase{0.5f, true}, StarCase{1.3f, false}}) {
    SCOPED_TRACE("delay " + std::to_string(c.delay) + (c.soundOn ? ", sound on" : ", sound off"));
    ui.isFlag = c.soundOn;
    make("Star", c.delay);
    const double shown = now();
    show();
    EXPECT_FLOAT_EQ(scale(), ClearUITween::starHiddenScale);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    if (c.delay > 0) {
      runTo(shown, c.delay - settle);
      EXPECT_FLOAT_EQ(scale(), ClearUITween::starHiddenScale) << "still waiting";
      EXPECT_FLOAT_EQ(alpha(), 0.0f);
    }
    runTo(shown, c.delay + 0.4);
    EXPECT_GT(scale(), 1.0f);
    EXPECT_LT(scale(), ClearUITween::starHiddenScale);
    EXPECT_GT(alpha(), 0.0f);
    EXPECT_LT(alpha(), 1.0f);
    EXPECT_FALSE(sparkle->activeSelf()) << "the second visual waits for the landing";
    EXPECT_FALSE(sound->isPlaying());
    runTo(shown, c.delay + 0.75 + settle);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_TRUE(sparkle->activeSelf());
    EXPECT_EQ(sound->isPlaying(), c.soundOn);
  }
  EXPECT_TRUE(logs.lines().empty());
}

struct EntranceCase {
  const char* uiName;
  double delay, seconds;  // of the entrance, game time
};

TEST_F(ClearElement, EachKindWaitsHiddenThenGrowsToFullSize) {
  for (const EntranceCase c : {EntranceCase{"ClearText", 0.4, 1.5}, EntranceCase{"Wonderful", 0, 1.5},
                               EntranceCase{"StarRVBtn", 0, 4}, EntranceCase{"NoThanks", 4, 0.1},
                               EntranceCase{"TapText", 0, 1}, EntranceCase{"PaperMan", 2, 0.25}}) {
    SCOPED_TRACE(c.uiName);
    make(c.uiName);
    const double shown = now();
    show();
    EXPECT_FLOAT_EQ(scale(), 0.0f);
    if (c.delay > 0) {
      runTo(shown, c.delay - settle);
      EXPECT_FLOAT_EQ(scale(), 0.0f);
    }
    runTo(shown, c.delay + c.seconds / 2);
    EXPECT_GT(scale(), 0.0f);
    runTo(shown, c.delay + c.seconds + settle);
    EXPECT_NEAR(scale(), 1.0f, 0.01f);  // the star offer has begun its pulse by then
    hide();
    EXPECT_FLOAT_EQ(scale(), 0.0f);
  }
}

TEST_F(ClearElement, StarBackgroundFadesInAndOutWithoutChangingSize) {
  make("StarBG");
  const double shown = now();
  show();
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
  runTo(shown, 1 + settle);
  EXPECT_FLOAT_EQ(alpha(), 1.0f);
  EXPECT_FLOAT_EQ(scale(), 1.0f);
  hide();
  EXPECT_FLOAT_EQ(alpha(), 0.0f);
}

TEST_F(ClearElement, UnknownNamePlaysAndResetsNothingAndSaysSo) {
  for (const char* name : {"", "Stars"}) {
    SCOPED_TRACE(std::string("\"") + name + "\"");
    logs.clear();
    make(name);
    element->transform().setLocalScale(dw::Vec3(0.5f));
    show();
    engine.runFor(5);
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    hide();
    EXPECT_FLOAT_EQ(scale(), 0.5f);
    EXPECT_EQ(logs.count("unknown uiName"), 1);
  }
}

TEST_F(ClearElement, HidingAndShowingReplaysTheWholeEntrance) {
  // Once after the star landed, once halfway through its fall (the star reward replays mid-entrance).
  for (const double hideAfter : {2.0, 0.8}) {
    SCOPED_TRACE("hidden after " + std::to_string(hideAfter) + " s");
    make("Star", 0.5f);
    show();
    engine.runFor(hideAfter);
    hide();
    EXPECT_FLOAT_EQ(scale(), ClearUITween::starHiddenScale);
    EXPECT_FLOAT_EQ(alpha(), 0.0f);
    EXPECT_FALSE(sparkle->activeSelf());
    const double reshown = now();
    show();
    runTo(reshown, 0.5 - settle);
    EXPECT_FLOAT_EQ(scale(), ClearUITween::starHiddenScale) << "the fall waits its delay again";
    runTo(reshown, 1.0);
    EXPECT_FALSE(sparkle->activeSelf()) << "nothing lands before the replay does";
    EXPECT_FALSE(sound->isPlaying());
    runTo(reshown, 1.25 + settle);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_TRUE(sparkle->activeSelf());
    EXPECT_TRUE(sound->isPlaying());
  }
}

TEST_F(ClearElement, StarOfferPulsesAfterItsEntranceUntilHidden) {
  ClearUITween& offer = make("StarRVBtn");
  const double shown = now();
  show();
  EXPECT_FALSE(offer.temp.isActive());
  runTo(shown, 4 + 0.75);
  ASSERT_TRUE(offer.temp.isActive());
  EXPECT_GT(scale(), 1.0f);
  EXPECT_LE(scale(), ClearUITween::pulseScale);
  hide();
  EXPECT_FALSE(offer.temp.isActive());
  EXPECT_FLOAT_EQ(scale(), 0.0f);
  engine.runFor(1);
  EXPECT_FLOAT_EQ(scale(), 0.0f) << "the pulse stopped at once";

  // Left alone it goes out and back three times (9 s) and rests at full size.
  const double again = now();
  show();
  runTo(again, 4 + 9 + settle);
  EXPECT_FALSE(offer.temp.isActive());
  EXPECT_FLOAT_EQ(scale(), 1.0f);
}

TEST_F(ClearElement, RefusalHiddenBeforeItsDelayStillGrowsOnTheHiddenElement) {
  make("NoThanks");
  const double shown = now();
  show();
  runTo(shown, 2);
  hide();
  EXPECT_FLOAT_EQ(scale(), 0.0f);
  runTo(shown, 4 + 0.1 + settle);
  EXPECT_FLOAT_EQ(scale(), 1.0f);

  // Shown again, it still waits its 4 s before it pops in.
  const double again = now();
  show();
  EXPECT_FLOAT_EQ(scale(), 0.0f);
  runTo(again, 4 - settle);
  EXPECT_FLOAT_EQ(scale(), 0.0f);
}

}  // namespace
