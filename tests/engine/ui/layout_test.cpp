// Layout: rectangles follow their anchors inside the parent, in reference pixels scaled so that the
// reference size fits the window; what is drawn and what is hit is that rectangle.

#include "engine/ui/layout.h"

#include <gtest/gtest.h>

#include "engine/input/pointer.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_test_support.h"

namespace dw::test {
namespace {

TEST(LayoutPlace, AnchorsPivotSizeAndPositionPlaceTheRectangleInItsParent) {
  const ui::Rect parent{100, 200, 400, 800};
  struct Case {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    float scale;
    ui::Rect expected;
  };
  // In "bottom right, scaled" the anchor is the parent's corner (500, 1000), the position of -10
  // times 2 moves it to (480, 980), and the size becomes 200 x 100. Pivot (1, 1) puts the box's
  // own bottom right corner there, so its top left is (280, 880). Where the anchors are apart,
  // size is added to the span between them: 400 - 40 gives a width of 360.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, 1, {250, 575, 100, 50}},
      {"top left corner, moved in", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, 1, {110, 220, 100, 50}},
      {"bottom right, scaled", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, 2, {280, 880, 200, 100}},
      {"fills the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 1.5f, parent},
      {"fills it, 20 in from each edge", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, 1, {120, 220, 360, 760}},
      {"a bar along the bottom", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}, 1, {100, 920, 400, 80}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // place works from the layout's fields, the parent rectangle and the scale, so no object or
    // engine is needed here.
    ui::Layout l;
    l.anchorMin = c.anchorMin;
    l.anchorMax = c.anchorMax;
    l.pivot = c.pivot;
    l.position = c.position;
    l.size = c.size;
    const ui::Rect r = l.place(parent, c.scale);
    EXPECT_FLOAT_EQ(r.x, c.expected.x);
    EXPECT_FLOAT_EQ(r.y, c.expected.y);
    EXPECT_FLOAT_EQ(r.width, c.expected.width);
    EXPECT_FLOAT_EQ(r.height, c.expected.height);
  }
}

class Layouts : public UiFixture {};

TEST_F(Layouts, ABottomCentreButtonStaysThereOnEveryWindow) {
  Object& root = addRoot();
  // A panel 20 in from the screen's sides holds the button: children lay out in their parent.
  Object& screen = addBox(root, "ClearScreen", {0.5f, 0.5f}, {0, 0}, {-40, 0});
  // addBox put both anchors on one point, so they are spread to the parent's corners here. The
  // size of -40 then means 40 narrower than the parent, which the centre pivot splits into 20 a
  // side, and 0 keeps the full height.
  ui::Layout& stretch = *screen.getComponent<ui::Layout>();
  stretch.anchorMin = {0, 0};
  stretch.anchorMax = {1, 1};
  Object& next = addBox(screen, "Next", {0.5f, 1}, {0, -60}, {240, 90});
  next.addComponent<ui::Image>().color = rgb(0x6CC18A);
  int clicks = 0;
  next.addComponent<ui::Button>().addListener([&] { ++clicks; });

  struct Case {
    int width, height;
    float scale;
  };
  // The scale is the smaller of width / 540 and height / 960: 720 x 960 gives min(1.33, 1) = 1,
  // while 360 x 960 gives 0.667, where the button is 160 wide and ends 40 above the bottom edge.
  for (const Case c : {Case{540, 960, 1}, Case{1080, 1920, 2}, Case{720, 960, 1}, Case{540, 1200, 1},
                       Case{360, 960, 360.0f / 540}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    display->resize(c.width, c.height);
    const dw::Image frame = drawFrame();
    const ui::Rect r = next.getComponent<ui::Layout>()->screenRect();
    EXPECT_NEAR(r.centre().x, c.width / 2.0f, 0.01f);
    EXPECT_NEAR(r.y + r.height, c.height - 60 * c.scale, 0.01f);
    EXPECT_NEAR(r.width, 240 * c.scale, 0.01f);
    EXPECT_NEAR(r.height, 90 * c.scale, 0.01f);
    EXPECT_TRUE(pixelIs(frame, r.centre(), rgb(0x6CC18A), 2)) << "drawn where it is laid out";
    // The count runs on through all the windows, so each tap is compared with the value just
    // before it.
    const int before = clicks;
    tap(r.centre());
    EXPECT_EQ(clicks, before + 1) << "hit where it is drawn";
  }
}

TEST_F(Layouts, TheRootsScaleFactorShrinksTheWholeTree) {
  Object& root = addRoot();
  // The 540 x 960 window itself scales by 1, so this factor alone halves both sizes and offsets:
  // 240 to 120, and 60 to 30.
  root.getComponent<ui::InterfaceRoot>()->scaleFactor = 0.5f;
  Object& box = addBox(root, "Box", {0.5f, 1}, {0, -60}, {240, 90});
  drawFrame();
  const ui::Rect r = box.getComponent<ui::Layout>()->screenRect();
  EXPECT_FLOAT_EQ(r.width, 120);
  EXPECT_FLOAT_EQ(r.y + r.height, 960 - 30);
}

}  // namespace
}  // namespace dw::test
