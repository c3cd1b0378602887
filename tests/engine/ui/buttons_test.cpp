// Buttons and the pointer: a click is a press and a release over the same live, interactable button;
// whatever takes the pointer keeps the tap from the world behind, which already knows in its every-frame
// handler; scripts press buttons by path.

#include "engine/ui/button.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/app/script_player.h"
#include "engine/core/log.h"
#include "engine/input/pointer.h"
#include "engine/scenefile/scene_loader.h"
#include "engine/ui/image.h"
#include "engine/ui/interface_components.h"
#include "tests/engine/ui/ui_test_support.h"

namespace dw::test {
namespace {

// A world piece that acts on taps unless they were meant for the interface.
class WorldTapProbe : public Component {
 public:
  std::vector<bool> overInterface;
  void onFrame() override {
    if (Pointer::of(engine()).wentDown()) overInterface.push_back(ui::Interface::of(engine()).pointerOverInterface());
  }
};

class Buttons : public UiFixture {
 protected:
  // The bottom-centre "Next" button of the clear screen, 240 x 90 reference pixels, 60 above the bottom.
  const Vec2 inside{270, 960 - 60 - 45}, outside{270, 300};

  ui::Button& addButton(Object& root) {
    Object& o = addBox(root, "Next", {0.5f, 1}, {0, -60}, {240, 90});
    o.addComponent<ui::Image>().color = rgb(0x6CC18A);
    return o.addComponent<ui::Button>();
  }
};

TEST_F(Buttons, ABoundHandlerRunsOnceOnReleaseOverTheButton) {
  // As the game's scene files write it.
  const std::string scene = R"({"scene": "Clear", "objects": [
    {"name": "Flow", "components": [{"type": "ClickCounter"}]},
    {"name": "UI", "components": [{"type": "InterfaceRoot"}], "children": [
      {"name": "ClearScreen", "children": [
        {"name": "Next", "components": [
          {"type": "Layout", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                        "position": [0, -60], "size": [240, 90]}},
          {"type": "Image", "fields": {"color": "#6CC18A", "roundness": 0.12}},
          {"type": "Button", "fields": {"onClick": [{"ref": "Flow", "component": "ClickCounter", "handler": "OnNextBtn"}]}}
        ]}
      ]}
    ]}
  ]})";
  std::filesystem::create_directories(content / "scenes");
  std::ofstream(content / "scenes" / "clear.json") << scene;
  SceneLoader(engine.components(), content).loadScene(engine.scene(), "scenes/clear.json");
  ClickCounter* counter = engine.scene().findPath("Flow")->getComponent<ClickCounter>();
  ASSERT_NE(counter, nullptr);

  Pointer& p = Pointer::of(engine);
  p.press(inside);
  engine.runFrames(3);
  EXPECT_EQ(counter->clicks, 0) << "not while held";
  p.release(inside);
  engine.frame(1.0 / 60);
  EXPECT_EQ(counter->clicks, 1) << "in the frame of the release";
  engine.runFrames(5);
  EXPECT_EQ(counter->clicks, 1) << "exactly once";
}

TEST_F(Buttons, OnlyAPressAndAReleaseOnTheSameLiveInteractableButtonClick) {
  Object& root = addRoot();
  ui::Button& button = addButton(root);
  int clicks = 0;
  button.addListener([&] { ++clicks; });

  tap(inside);
  EXPECT_EQ(clicks, 1);
  pressAndRelease(inside, outside);
  EXPECT_EQ(clicks, 1) << "slid off before the release";
  pressAndRelease(outside, inside);
  EXPECT_EQ(clicks, 1) << "pressed elsewhere, released over it";

  // Sliding off and back before the release still clicks; the pressed look follows the pointer.
  Pointer& p = Pointer::of(engine);
  p.press(inside);
  engine.frame(1.0 / 60);
  EXPECT_TRUE(button.held());
  p.move(outside);
  engine.frame(1.0 / 60);
  EXPECT_FALSE(button.held());
  p.move(inside);
  p.release(inside);
  engine.frame(1.0 / 60);
  EXPECT_EQ(clicks, 2);

  button.interactable = false;
  tap(inside);
  EXPECT_EQ(clicks, 2) << "not interactable";
  button.interactable = true;
  p.press(inside);
  engine.frame(1.0 / 60);
  button.object().setActive(false);  // the screen closes while the finger is down
  p.release(inside);
  engine.frame(1.0 / 60);
  EXPECT_EQ(clicks, 2) << "hidden before the release";
}

TEST_F(Buttons, WhatIsUnderThePointerIsKnownBeforeTheWorldsEveryFrameHandlers) {
  Object& root = addRoot();
  ui::Button& button = addButton(root);
  // A tutorial panel across the top that only blocks, and a label that does not.
  Object& panel = addBox(root, "Panel", {0.5f, 0}, {0, 40}, {400, 200});
  panel.addComponent<ui::Image>().blocksInput = true;
  Object& label = addBox(root, "Label", {0.5f, 0.5f}, {0, 0}, {300, 60});
  label.addComponent<ui::Image>();
  WorldTapProbe& world = engine.scene().createObject("Boat").addComponent<WorldTapProbe>();

  struct Case {
    const char* what;
    std::function<void()> arrange;
    Vec2 at;
    bool over;
  };
  const Case cases[] = {
      {"a live button", [] {}, inside, true},
      {"empty screen", [] {}, outside, false},
      {"an element that does not block", [] {}, {270, 480}, false},
      {"an element that blocks", [] {}, {270, 100}, true},
      {"a button not interactable", [&] { button.interactable = false; }, inside, true},
      {"a switched-off button", [&] { button.setEnabled(false); }, inside, false},
      {"an inactive button", [&] { button.object().setActive(false); }, inside, false},
      {"a tree whose root is switched off", [&] { root.getComponent<ui::InterfaceRoot>()->setEnabled(false); },
       inside, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    button.interactable = true;
    button.setEnabled(true);
    button.object().setActive(true);
    root.getComponent<ui::InterfaceRoot>()->setEnabled(true);
    c.arrange();
    world.overInterface.clear();
    tap(c.at);
    ASSERT_EQ(world.overInterface.size(), 1u);
    EXPECT_EQ(world.overInterface[0], c.over);
  }
}

TEST_F(Buttons, AnElementOnTopTakesThePointerFromAButtonBelowIt) {
  Object& root = addRoot();
  ui::Button& button = addButton(root);
  int clicks = 0;
  button.addListener([&] { ++clicks; });
  Object& cover = addBox(root, "Fade", {0.5f, 0.5f}, {0, 0}, {540, 960});
  ui::Image& fade = cover.addComponent<ui::Image>();
  fade.color = {0, 0, 0, 0.3f};
  fade.blocksInput = true;
  tap(inside);
  EXPECT_EQ(clicks, 0) << "a later sibling draws and takes taps on top";
  fade.blocksInput = false;
  tap(inside);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Buttons, AnElementsOwnScaleShrinksWhereItDrawsAndTakesTaps) {
  // An entrance pops a button in from scale 0: flattened it neither draws nor takes taps, and half grown
  // only its shrunk middle does.
  Object& root = addRoot();
  Object& holder = addBox(root, "Offer", {0.5f, 1}, {0, -60}, {240, 90});
  holder.addComponent<ui::Image>().color = rgb(0x6CC18A);
  int clicks = 0;
  holder.addComponent<ui::Button>().addListener([&] { ++clicks; });
  const Vec2 nearEdge{270 + 100, inside.y};  // inside the full button, outside the half-size one
  struct Case {
    float scale;
    Vec2 at;
    int clicks;
    bool drawnAtCentre;
  };
  for (const Case c : {Case{0.0f, inside, 0, false}, Case{0.5f, inside, 1, true}, Case{0.5f, nearEdge, 0, true},
                       Case{1.0f, nearEdge, 1, true}}) {
    SCOPED_TRACE(c.scale);
    clicks = 0;
    holder.transform().setLocalScale({c.scale, c.scale, 1});
    tap(c.at);
    EXPECT_EQ(clicks, c.clicks);
    const dw::Image frame = drawFrame();
    EXPECT_EQ(static_cast<bool>(pixelIs(frame, inside, rgb(0x6CC18A), 2)), c.drawnAtCentre);
  }
}

TEST_F(Buttons, AScriptPressClicksALiveInteractableButtonByPath) {
  // The script player comes first, so it feeds the pointer before it latches.
  Engine scripted;
  ScriptPlayer& player = ScriptPlayer::of(scripted);
  ui::Interface::install(scripted, content);
  player.setButtonPresser(ui::pressButton);
  Object& root = scripted.scene().createObject("UI");
  root.addComponent<ui::InterfaceRoot>();
  Object& next = root.createChild("ClearScreen").createChild("Next");
  ui::Button& button = next.addComponent<ui::Button>();
  int clicks = 0;
  button.addListener([&] { ++clicks; });
  root.createChild("Sign");  // not a button

  std::vector<std::string> lines;
  const int id = scripted.log().addListener([&](std::string_view l) { lines.emplace_back(l); });
  player.loadText(R"({"actions": [
    {"at": 0.1, "do": "press", "object": "UI/ClearScreen/Next"},
    {"at": 0.2, "do": "press", "object": "UI/Sign"}
  ]})", "test script");
  scripted.runFor(0.15);
  EXPECT_EQ(clicks, 1);
  button.interactable = false;
  EXPECT_FALSE(ui::pressButton(next));
  scripted.runFor(0.1);
  scripted.log().removeListener(id);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("UI/Sign"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace dw::test
