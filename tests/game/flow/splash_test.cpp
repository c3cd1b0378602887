// The splash: the game scene comes in when the logo has faded out, never before, and at once when its
// load outlasts the logo; the interface scaler on tall screens; the debug overlay's two toggles; the root
// that DonDestroyObj carries into the next scene.

#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "engine/input/pointer.h"
#include "engine/render/display.h"
#include "engine/render/render_components.h"
#include "engine/render/render_system.h"
#include "engine/render/shadows_only_look.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/scene_loading.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/interface_components.h"
#include "engine/ui/layout.h"
#include "game/flow/async_scene_transfer.h"
#include "game/flow/don_destroy_obj.h"
#include "game/flow/flow_components.h"
#include "game/flow/in_game_scaler.h"
#include "game/flow/quorvane_splash.h"
#include "game/flow/test_menu.h"
#include "tests/support/scratch.h"

using namespace dw::game;

namespace {

namespace fs = std::filesystem;
using dw::test::LogCapture;
using dw::test::TempDir;

// A splash like the game's, loading "next": the loader first, so the logo finds it when created.
constexpr const char* splash = R"({"scene": "Splash", "objects": [
  {"name": "SceneTransfer", "components": [{"type": "AsyncSceneTransfer", "fields": {"sceneName": "next"}}]},
  {"name": "UI", "components": [{"type": "InterfaceRoot"}], "children": [
    {"name": "Logo", "components": [{"type": "Image"}, {"type": "QuorvaneSplash"}]}]}]})";

class SplashRelease : public ::testing::Test {
 protected:
  void SetUp() override {
    dw::registerInterfaceComponents(engine.components());
    registerFlowComponents(engine.components());
    fs::create_directories(dir.path() / "scenes");
    std::ofstream(dir.path() / "scenes" / "splash.json") << splash;
    loading.setContentDir(dir.path());
  }
  // The scene that loads: `objects` plain objects, so its files take that much reading and parsing.
  void writeNext(int objects) {
    std::ofstream out(dir.path() / "scenes" / "next.json");
    out << R"({"scene": "Next", "objects": [)";
    for (int i = 0; i < objects; ++i) out << (i ? "," : "") << R"({"name": "Filler", "position": [1, 2, 3]})";
    out << "]}";
  }
  void start() {
    loading.load("splash");
    transfer = engine.scene().find("SceneTransfer")->getComponent<AsyncSceneTransfer>();
    logo = engine.scene().findPath("UI/Logo")->getComponent<dw::ui::Image>();
  }
  // One frame of 1/60 s; true when the scene changed during it.
  bool frame() {
    const std::string before = engine.scene().name();
    engine.frame(1.0 / 60);
    return engine.scene().name() != before;
  }

  LogCapture log;  // quiet
  TempDir dir{"dw-splash"};
  dw::Engine engine{log.log()};
  dw::SceneLoading& loading = dw::SceneLoading::of(engine);
  AsyncSceneTransfer* transfer = nullptr;
  dw::ui::Image* logo = nullptr;
};

TEST_F(SplashRelease, ALoadThatFinishedEarlyWaitsForTheEndOfTheFadeOut) {
  writeNext(1);
  start();
  engine.runFrames(1);  // first frame: the fade and the load start
  ASSERT_TRUE(transfer->async);
  EXPECT_LT(logo->color.a, 0.1f) << "the logo starts hidden and fades in";
  float shownAt90 = 0;
  for (int f = 2; f <= 179; ++f) {
    ASSERT_FALSE(frame()) << "frame " << f << ": the game came in while the logo was on screen";
    // Real time for the worker between frames, so the load is surely done long before the fade ends.
    if (!transfer->async->loaded()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    if (f == 90) shownAt90 = logo->color.a;
  }
  EXPECT_TRUE(transfer->async->loaded()) << "loaded, and held";
  EXPECT_FLOAT_EQ(shownAt90, 1) << "the logo stays fully shown from 1 s to 2 s";
  EXPECT_TRUE(frame()) << "frame 180, 3 s: the fade out ends and the game comes in";
  EXPECT_EQ(engine.scene().name(), "next");
  EXPECT_NEAR(engine.clock().time(), 3.0, 1e-6);
}

TEST_F(SplashRelease, ALoadThatOutlastsTheLogoComesInTheFrameItFinishes) {
  writeNext(60000);  // some megabytes: far longer to parse than the frames below take
  start();
  // Three seconds of game time in the frame that starts the load: the logo is gone before the worker can
  // have read the file.
  engine.clock().setTimeScale(9);
  engine.frame(1.0 / 3);
  engine.clock().setTimeScale(1);
  ASSERT_TRUE(transfer->async);
  ASSERT_TRUE(transfer->async->activationAllowed()) << "the fade out has ended and let the scene through";
  ASSERT_FALSE(transfer->async->loaded()) << "the slowed load finished within one frame; make it bigger";
  EXPECT_EQ(engine.scene().name(), "splash");
  EXPECT_FLOAT_EQ(logo->color.a, 0) << "the splash stays on its last frame: logo faded out";
  bool changed = false;
  for (int i = 0; i < 5000 && !changed; ++i) {
    changed = frame();
    if (!changed) {
      ASSERT_FALSE(transfer->async->loaded()) << "loaded without coming in";
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  ASSERT_TRUE(changed);
  EXPECT_EQ(engine.scene().name(), "next");
}

TEST_F(SplashRelease, WithoutALoaderTheSplashSaysSoAndStays) {
  std::ofstream(dir.path() / "scenes" / "splash.json")
      << R"({"scene": "Splash", "objects": [{"name": "Logo", "components": [{"type": "Image"}, {"type": "QuorvaneSplash"}]}]})";
  loading.load("splash");
  engine.runFor(4);
  EXPECT_EQ(log.count("no active object named \"SceneTransfer\""), 1);
  EXPECT_EQ(engine.scene().name(), "splash");
}

// The screens of the game's portrait phones: only those narrower than 1:2 shrink.
TEST(InGameScaler, ShrinksTheInterfaceOnlyOnScreensNarrowerThanHalfTheirHeight) {
  struct Case {
    dw::Vec2 screen;
    float scale;
  };
  const Case cases[] = {{{1080, 2340}, 0.9f}, {{1080, 1920}, 1}, {{1080, 2160}, 1}, {{540, 960}, 1}};
  TempDir content("dw-scaler");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
    dw::Engine engine;
    dw::ui::Interface::install(engine, content.path()).setScreenSize([&] { return c.screen; });
    dw::Object& ui = engine.scene().createObject("UI");
    auto& root = ui.addComponent<dw::ui::InterfaceRoot>();
    ui.addComponent<InGameScaler>();
    EXPECT_FLOAT_EQ(root.scaleFactor, c.scale);
    EXPECT_EQ(ui.transform().localScale(), dw::Vec3(c.scale, c.scale, 1));
  }
}

class DebugOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    dw::DisplayOptions options;
    options.headless = true;
    display = dw::Display::open(log.log(), options);
    ASSERT_TRUE(display);
    engine = std::make_unique<dw::Engine>(log.log());
    render = &dw::RenderSystem::install(*engine, *display, content.path());
    dw::ui::Interface::install(*engine, content.path());
    dw::Object& menuObject = engine->scene().createObject("Debug Menu");
    opaque = &engine->scene().createObject("Opaque Set", &menuObject);
    shadow = &engine->scene().createObject("Shadow Set", &menuObject);
    shadow->addComponent<dw::ShadowsOnlyLook>();
    card = &engine->scene().createObject("Test Card", &menuObject);
    shadow->setActive(false);
    card->setActive(false);
    menu = &menuObject.addComponent<TestMenu>();
    menu->opaqueSet = opaque->ref();
    menu->shadowSet = shadow->ref();
    menu->testCard = card->ref();
    engine->runFrames(2);  // the buttons have shown, so they take the pointer
  }
  void tap(const dw::Vec2& pixel) {
    dw::Pointer& p = dw::Pointer::of(*engine);
    p.press(pixel);
    engine->frame(1.0 / 60);
    p.release(pixel);
    engine->frame(1.0 / 60);
    engine->frame(1.0 / 60);
  }
  static constexpr dw::Vec2 switchShaderAt{100, 30}, testCardAt{100, 110};

  LogCapture log;  // quiet: the test folder has no fonts for the labels
  TempDir content{"dw-debug-menu"};
  std::unique_ptr<dw::Display> display;  // outlives the engine
  std::unique_ptr<dw::Engine> engine;
  dw::RenderSystem* render = nullptr;
  dw::Object *opaque = nullptr, *shadow = nullptr, *card = nullptr;
  TestMenu* menu = nullptr;
};

TEST_F(DebugOverlay, SwitchShaderSwapsTheSetsAndTheLookEachPress) {
  ASSERT_TRUE(opaque->activeSelf());
  ASSERT_FALSE(render->shadowsOnly);
  tap(switchShaderAt);
  EXPECT_TRUE(menu->showShadowsOnly);
  EXPECT_FALSE(opaque->activeSelf());
  EXPECT_TRUE(shadow->activeSelf());
  EXPECT_TRUE(render->shadowsOnly) << "the shadow set's look is on";
  EXPECT_FALSE(card->activeSelf()) << "the other toggle is left alone";
  tap(switchShaderAt);
  EXPECT_TRUE(opaque->activeSelf());
  EXPECT_FALSE(shadow->activeSelf());
  EXPECT_FALSE(render->shadowsOnly);
}

TEST_F(DebugOverlay, TestCardShowsAndHidesTheCardAndNothingBeforeAPress) {
  // The scene's own activity stands until a press, even where it disagrees with the toggles.
  card->setActive(true);
  engine->runFrames(3);
  EXPECT_TRUE(card->activeSelf());
  tap(testCardAt);
  EXPECT_TRUE(menu->showTestCard);
  EXPECT_TRUE(card->activeSelf());
  tap(testCardAt);
  EXPECT_FALSE(card->activeSelf());
  EXPECT_TRUE(opaque->activeSelf()) << "the sets are left alone";
  EXPECT_FALSE(shadow->activeSelf());
}

/// Counts the times its object stops being live, into a counter that outlives it.
class LiveProbe : public dw::Component {
 public:
  int* disabled = nullptr;

 protected:
  void onDisabled() override { ++*disabled; }
};

TEST(DonDestroyObj, TheRootItSitsUnderMovesToTheNextSceneStillLive) {
  struct Case {
    const char* name;
    bool shown;  // the object is active in the scene, so the component was created
    bool survives;
  };
  for (const Case c : {Case{"shown", true, true}, Case{"never shown", false, false}}) {
    SCOPED_TRACE(c.name);
    dw::Engine engine;
    int menuDisabled = 0, otherDisabled = 0;
    dw::Object& menu = engine.scene().createObject("Debug Menu");
    dw::Object& inner = menu.createChild("Buttons");
    inner.setActive(c.shown);
    inner.addComponent<DonDestroyObj>();
    menu.addComponent<LiveProbe>().disabled = &menuDisabled;
    engine.scene().createObject("Stage").addComponent<LiveProbe>().disabled = &otherDisabled;

    engine.changeScene("next", [](dw::Scene& next) { next.createObject("Next root"); });
    EXPECT_EQ(engine.scene().name(), "next");
    EXPECT_EQ(otherDisabled, 1) << "everything else goes";
    EXPECT_EQ(engine.scene().findPath("Stage"), nullptr);
    dw::Object* kept = engine.scene().findPath("Debug Menu");
    ASSERT_EQ(kept != nullptr, c.survives);
    EXPECT_EQ(menuDisabled, c.survives ? 0 : 1) << "kept without a handler";
    if (c.survives) {
      EXPECT_TRUE(kept->getComponent<LiveProbe>()->isLive());
      EXPECT_NE(kept->findChild("Buttons"), nullptr) << "with its whole tree";
    }
  }
}

}  // namespace
