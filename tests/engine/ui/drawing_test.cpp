// Drawing: panels, text and buttons in the game's colours above the world, in tree order; raw images
// show a camera's texture; held and switched-off buttons change their look; texts and the strings they may
// be set to are rendered as their scene becomes current.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/input/pointer.h"
#include "engine/render/camera_target.h"
#include "engine/render/palette.h"
#include "engine/tween/tween_system.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/fonts.h"
#include "engine/ui/interface.h"
#include "engine/ui/text.h"
#include "engine/ui/text_choices.h"
#include "tests/engine/ui/ui_test_support.h"

namespace dw::test {
namespace {

const Color panelColor = rgb(0xFFFFFF, 0.92f), inkColor = rgb(0x3A3A4A), primaryColor = rgb(0xFF8A5B), nextColor = rgb(0x6CC18A),
            star = rgb(0xFFC83D);

class Drawing : public UiFixture {
 protected:
  ui::Text& addText(Object& parent, const std::string& name, const std::string& s, const Vec2& position,
                    const Vec2& size, float letters, const Color& color = inkColor) {
    Object& o = addBox(parent, name, {0.5f, 0}, position, size);
    ui::Text& t = o.addComponent<ui::Text>();
    t.text = s;
    t.size = letters;
    t.color = color;
    return t;
  }
  ui::Image& addImage(Object& parent, const std::string& name, const Vec2& anchor, const Vec2& position,
                      const Vec2& size, const Color& color, float roundness = 0.12f) {
    ui::Image& i = addBox(parent, name, anchor, position, size).addComponent<ui::Image>();
    i.color = color;
    i.roundness = roundness;
    return i;
  }
  // Darker than `limit` inside `r`.
  static int darkPixels(const dw::Image& frame, const ui::Rect& r, float limit) {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
      for (int x = int(r.x); x < int(r.x + r.width); ++x)
        if (brightness(frame.pixel(x, y)) < limit) ++n;
    return n;
  }
};

TEST_F(Drawing, AClearScreenShowsPanelTextAndButtonsInTheGamesColours) {
  Object& root = addRoot();
  Object& screen = root.createChild("ClearScreen");
  ui::Image& panel = addImage(screen, "Panel", {0.5f, 0.5f}, {0, -40}, {440, 520}, panelColor);
  panel.shadow = true;
  Object& panelObject = panel.object();
  ui::Text& title = addText(panelObject, "Title", "Level 12", {0, 40}, {380, 70}, 52);
  title.font = "DejaVuSans-Bold";
  addText(panelObject, "Hint", "All passengers reached the jetty. Ready for the next one?", {0, 130}, {360, 120}, 26);
  for (int i = -1; i <= 1; ++i)
    addImage(panelObject, "Star " + std::to_string(i + 2), {0.5f, 0.5f}, {i * 90.0f, 30 - (i == 0 ? 16 : 0)},
             {70, 70}, star, 0.5f);
  ui::Image& next = addImage(panelObject, "Next", {0.5f, 1}, {0, -36}, {300, 90}, nextColor);
  next.shadow = true;
  next.object().addComponent<ui::Button>();
  ui::Text& label = addText(next.object(), "Label", "Next", {0, 0}, {300, 90}, 40, rgb(0xFFFFFF));
  label.font = "DejaVuSans-Bold";
  label.object().getComponent<ui::Layout>()->pivot = {0.5f, 0};
  ui::Image& retry = addImage(root, "Retry", {0.5f, 1}, {0, -60}, {240, 80}, primaryColor);
  retry.object().addComponent<ui::Button>();
  addText(retry.object(), "Label", "Retry", {0, 0}, {240, 80}, 34, rgb(0xFFFFFF)).font = "DejaVuSans-Bold";

  root.setActive(false);
  const dw::Image sky = drawFrame();
  root.setActive(true);
  const dw::Image frame = drawFrame();
  keepScreenshot("clear_screen.png");

  const ui::Rect p = panelObject.getComponent<ui::Layout>()->screenRect();
  const Vec2 plain{p.x + 30, p.y + p.height * 0.7f};  // panel paper, away from text, stars and button
  EXPECT_TRUE(pixelIs(frame, plain, over(panelColor, sky.pixel(int(plain.x), int(plain.y))), 3));
  const ui::Rect n = next.object().getComponent<ui::Layout>()->screenRect();
  EXPECT_TRUE(pixelIs(frame, {n.x + 20, n.centre().y}, nextColor, 2));
  const ui::Rect r = retry.object().getComponent<ui::Layout>()->screenRect();
  EXPECT_TRUE(pixelIs(frame, {r.x + 20, r.centre().y}, primaryColor, 2));

  // Ink inside the title's rectangle, and some letters drawn in full ink colour.
  const ui::Rect t = title.object().getComponent<ui::Layout>()->screenRect();
  EXPECT_GT(darkPixels(frame, t, brightness(panelColor) - 0.3f), 300);
  bool fullInk = false;
  for (int y = int(t.y); y < int(t.y + t.height) && !fullInk; ++y)
    for (int x = int(t.x); x < int(t.x + t.width) && !fullInk; ++x) fullInk = pixelIs(frame, Vec2(x, y), inkColor, 6);
  EXPECT_TRUE(fullInk);
  // White letters on the button: brighter than the button inside its rectangle.
  int light = 0;
  for (int y = int(n.y); y < int(n.y + n.height); ++y)
    for (int x = int(n.x); x < int(n.x + n.width); ++x) light += brightness(frame.pixel(x, y)) > 0.95f;
  EXPECT_GT(light, 150);
  // The soft shadow falls below the panel, darker than the sky there, and fades out.
  const Vec2 below{p.centre().x, p.y + p.height + 4};
  EXPECT_LT(brightness(frame.pixel(int(below.x), int(below.y))), brightness(sky.pixel(int(below.x), int(below.y))));
  const Vec2 far{p.centre().x, p.y + p.height + 30};
  EXPECT_TRUE(pixelIs(frame, far, sky.pixel(int(far.x), int(far.y)), 1));
}

TEST_F(Drawing, LaterSiblingsCoverEarlierOnesAndHiddenElementsDrawNothing) {
  Object& root = addRoot();
  addImage(root, "Back", {0.5f, 0.5f}, {0, 0}, {200, 200}, nextColor, 0);
  ui::Image& front = addImage(root, "Front", {0.5f, 0.5f}, {50, 0}, {200, 200}, primaryColor, 0);
  ui::Image& child = addImage(front.object(), "Child", {0.5f, 0.5f}, {0, 0}, {40, 40}, star, 0);
  const Vec2 overlap{270 - 20, 480}, childAt{270 + 50, 480};
  dw::Image frame = drawFrame();
  EXPECT_TRUE(pixelIs(frame, overlap, primaryColor, 1));
  EXPECT_TRUE(pixelIs(frame, childAt, star, 1)) << "a child over its parent";

  child.setEnabled(false);
  frame = drawFrame();
  EXPECT_TRUE(pixelIs(frame, childAt, primaryColor, 1)) << "a switched-off element";
  front.object().setActive(false);
  frame = drawFrame();
  EXPECT_TRUE(pixelIs(frame, overlap, nextColor, 1)) << "an inactive object";
  EXPECT_FALSE(pixelIs(frame, childAt, star, 30)) << "nor its children";
}

TEST_F(Drawing, AHiddenScreensTextIsRenderedAsItsSceneBecomesCurrentAtTheSizeItShowsAt) {
  // Wrapped to its box: laid out anywhere else, it would break into other lines.
  const std::string words = "Level complete, and every passenger is home";
  engine.changeScene("next", [&](Scene& scene) {
    Object& root = scene.createObject("UI");
    root.addComponent<ui::InterfaceRoot>();
    Object& screen = root.createChild("Screen");
    screen.setActive(false);
    Object& box = screen.createChild("Title");
    ui::Layout& l = box.addComponent<ui::Layout>();
    l.anchorMin = l.anchorMax = l.pivot = {0.5f, 0};
    l.position = {0, 300};
    l.size = {260, 120};
    box.addComponent<ui::Text>().text = words;
  });
  Object& screen = *engine.scene().root(0)->child(0);
  ui::Text* text = screen.child(0)->getComponent<ui::Text>();
  ASSERT_NE(text, nullptr);
  const Vec2 prepared = text->drawnSize();
  EXPECT_GT(prepared.y, 60) << "rendered in two lines or more before any frame";
  screen.setActive(true);
  drawFrame();
  EXPECT_EQ(text->drawnSize(), prepared);
}

/// Sets nothing itself: it only names the strings its object's text may be given.
class Captions : public Component, public ui::TextChoices {
 public:
  std::vector<std::string> textChoices() const override { return {"", "Tap a switch to let the water pour", "Fire burns"}; }
};

TEST_F(Drawing, TheStringsATextMayBeSetToAreRenderedAheadAndShownOnceSet) {
  engine.changeScene("next", [&](Scene& scene) {
    Object& root = scene.createObject("UI");
    root.addComponent<ui::InterfaceRoot>();
    Object& panel = root.createChild("Panel");
    panel.setActive(false);
    Object& box = panel.createChild("Caption");
    ui::Layout& l = box.addComponent<ui::Layout>();
    l.anchorMin = l.anchorMax = l.pivot = {0.5f, 0};
    l.position = {0, 300};
    l.size = {200, 30};
    ui::Text& t = box.addComponent<ui::Text>();
    t.size = 40;
    t.wrap = false;
    box.addComponent<Captions>();
  });
  Object& panel = *engine.scene().root(0)->child(0);
  ui::Text* text = panel.child(0)->getComponent<ui::Text>();
  ASSERT_NE(text, nullptr);
  // From here on no letters can be rendered: only those made ahead can show.
  ui->fonts().setFolder(content / "no fonts");
  panel.setActive(true);
  for (const std::string& choice : {std::string("Tap a switch to let the water pour"), std::string("Fire burns")}) {
    text->text = choice;
    drawFrame();
    const Vec2 shown = text->drawnSize();
    EXPECT_GT(shown.x, 20) << choice;
    EXPECT_LE(shown.x, 200) << choice << ": fitted to its box";
  }
  text->text = "Not one of them";
  drawFrame();
  EXPECT_EQ(text->drawnSize(), Vec2(0)) << "a string not named ahead is rendered in its frame";
}

TEST_F(Drawing, AHiddenScreensPictureIsReadAsItsSceneBecomesCurrent) {
  ASSERT_TRUE(dw::Image(8, 8, star).savePng(content / "images" / "badge.png", log));
  engine.changeScene("next", [&](Scene& scene) {
    Object& root = scene.createObject("UI");
    root.addComponent<ui::InterfaceRoot>();
    Object& screen = root.createChild("Screen");
    screen.setActive(false);
    Object& box = screen.createChild("Badge");
    ui::Layout& l = box.addComponent<ui::Layout>();
    l.anchorMin = l.anchorMax = l.pivot = {0.5f, 0.5f};
    l.size = {80, 80};
    box.addComponent<ui::Image>().sprite = "badge";
  });
  // Gone from the folder: only a picture read before can show.
  std::filesystem::remove(content / "images" / "badge.png");
  engine.scene().root(0)->child(0)->setActive(true);
  const dw::Image frame = drawFrame();
  EXPECT_TRUE(pixelIs(frame, {float(frame.width()) / 2, float(frame.height()) / 2}, star, 2));
}

TEST_F(Drawing, TextShowsEachNewColourOnTheFrameItIsSet) {
  Object& root = addRoot();
  ui::Text& text = addText(root, "Word", "Water", {0, 300}, {300, 80}, 60);
  text.object().setActive(false);
  const dw::Image empty = drawFrame();
  text.object().setActive(true);
  drawFrame();
  const ui::Rect r = text.object().getComponent<ui::Layout>()->screenRect();
  auto shows = [&](const dw::Image& frame, const Color& c) {
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
      for (int x = int(r.x); x < int(r.x + r.width); ++x)
        if (const Color p = frame.pixel(x, y);
            std::abs(p.r - c.r) <= 0.025f && std::abs(p.g - c.g) <= 0.025f && std::abs(p.b - c.b) <= 0.025f)
          return true;
    return false;
  };
  // White is the letters as rendered; the others are recoloured copies, the last one half see-through.
  const Color white = rgb(0xFFFFFF), sky = empty.pixel(int(r.centre().x), int(r.centre().y));
  for (const Color& c : {inkColor, primaryColor, white, nextColor, rgb(0x000000, 0.5f)}) {
    text.color = c;
    const dw::Image frame = drawFrame();
    const Color seen = c.a < 1 ? Color{sky.r * 0.5f, sky.g * 0.5f, sky.b * 0.5f, 1} : c;
    EXPECT_TRUE(shows(frame, seen)) << "colour " << c.r << " " << c.g << " " << c.b << " " << c.a;
    for (const Color& other : {inkColor, primaryColor, nextColor}) {
      if (!(other == c)) {
        EXPECT_FALSE(shows(frame, other));
      }
    }
  }
}

TEST_F(Drawing, AHeldButtonShrinksAndDarkensAndOneNotInteractableFades) {
  Object& root = addRoot();
  ui::Image& look = addImage(root, "Play", {0.5f, 0.5f}, {0, 0}, {300, 100}, primaryColor, 0);
  ui::Button& button = look.object().addComponent<ui::Button>();
  const ui::Rect r{120, 430, 300, 100};
  const Vec2 edge{r.x + 3, r.centre().y}, middle = r.centre();
  const Color sky = drawFrame().pixel(50, int(middle.y));  // beside it: the sky only changes downward

  Pointer::of(engine).press(middle);
  dw::Image frame = drawFrame();
  EXPECT_TRUE(pixelIs(frame, middle, {primaryColor.r * 0.88f, primaryColor.g * 0.88f, primaryColor.b * 0.88f, 1}, 2));
  EXPECT_FALSE(pixelIs(frame, edge, primaryColor, 60)) << "shrunk away from its edge while held";
  Pointer::of(engine).release(middle);
  frame = drawFrame();
  EXPECT_TRUE(pixelIs(frame, edge, primaryColor, 1));

  button.interactable = false;
  frame = drawFrame();
  EXPECT_TRUE(pixelIs(frame, middle, over(rgb(0xFF8A5B, 0.5f), sky), 3));
}

// The interface keeps its list of trees as roots come and go: trees draw by order, then in scene order,
// whichever became live first, and a root switched off and on again draws once (half see-through
// colours show a second drawing as a darker one).
TEST_F(Drawing, TreesDrawByOrderThenSceneOrderHoweverTheyCameAndWent) {
  const Color red = rgb(0xE04040, 0.5f), blue = rgb(0x4040E0, 0.5f);
  Object& first = addRoot("First");
  Object& second = addRoot("Second");
  addImage(first, "Fill", {0.5f, 0.5f}, {0, 0}, {540, 960}, red, 0);
  addImage(second, "Fill", {0.5f, 0.5f}, {0, 0}, {540, 960}, blue, 0);
  first.setActive(false);
  const dw::Image blueOnly = drawFrame();
  first.setActive(true);  // live after the second, but earlier in the scene: under it
  const dw::Image bothOnce = drawFrame();
  second.setActive(false);
  second.setActive(true);
  EXPECT_TRUE(pixelIs(drawFrame(), {270, 480}, bothOnce.pixel(270, 480), 1));
  first.getComponent<ui::InterfaceRoot>()->order = 1;  // now on top
  const dw::Image redOnTop = drawFrame();

  const Vec2 at{270, 480};
  EXPECT_GT(bothOnce.pixel(270, 480).b, bothOnce.pixel(270, 480).r);
  EXPECT_GT(redOnTop.pixel(270, 480).r, redOnTop.pixel(270, 480).b);
  EXPECT_LT(bothOnce.pixel(270, 480).b, blueOnly.pixel(270, 480).b);  // the red under it shows through
  first.setActive(false);
  EXPECT_TRUE(pixelIs(drawFrame(), at, blueOnly.pixel(270, 480), 1));
}

TEST_F(Drawing, ARawImageShowsACameraTargetsTexture) {
  // A camera far to the side that sees nothing but its clear colour.
  Object& cam = engine.scene().createObject("Tutorial Camera");
  cam.transform().setPosition({500, 0, -40});
  cam.addComponent<Camera>();
  CameraTarget& target = cam.addComponent<CameraTarget>();
  target.size = {64, 64};
  target.sky = false;
  target.background = palette::water;

  Object& root = addRoot();
  ui::Image& frameCard = addImage(root, "Card", {0.5f, 0.5f}, {0, 0}, {260, 260}, panelColor);
  ui::RawImage& raw = addBox(frameCard.object(), "Picture", {0.5f, 0.5f}, {0, 0}, {220, 220})
                          .addComponent<ui::RawImage>();
  raw.camera = target.ref<CameraTarget>();
  const dw::Image frame = drawFrame();
  keepScreenshot("raw_image.png");
  EXPECT_TRUE(pixelIs(frame, {270, 480}, palette::water, 2));
  EXPECT_TRUE(pixelIs(frame, {270 - 105, 480 + 105}, palette::water, 2));
  EXPECT_FALSE(pixelIs(frame, {270 - 120, 480}, palette::water, 20)) << "only over its rectangle";

  // A wide picture fitted inside keeps its proportions: bands of the card above and below it.
  target.size = {64, 32};
  raw.fitInside = true;
  const dw::Image fitted = drawFrame();
  EXPECT_TRUE(pixelIs(fitted, {270 - 105, 480 + 50}, palette::water, 2));
  EXPECT_FALSE(pixelIs(fitted, {270, 480 - 80}, palette::water, 20));

  // Faded out, as the tutorial panel closes.
  tweens(engine).fade(raw, 0, 0.2f);
  engine.runFor(0.25);
  EXPECT_FALSE(pixelIs(display->readFrame(), {270, 480}, palette::water, 20));
}

}  // namespace
}  // namespace dw::test
