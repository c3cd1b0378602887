// Flat shapes copied from stamps and see-through fills copied from flat textures look as the canvas
// draws them, cover the same pixels, and stamps go as soon as their shapes stop showing or change.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/canvas.h"
#include "engine/render/display.h"
#include "engine/render/flat_stamps.h"
#include "engine/render/image.h"
#include "engine/render/polygon.h"
#include "tests/engine/render/render_test_support.h"

namespace dw::test {
namespace {

/// One frame over a sky-like gradient with what `draw` draws.
Image frame(Display& d, const std::function<void()>& draw) {
  d.beginFrame();
  d.canvas().verticalGradient({0, 0}, d.canvas().size(), {0.81f, 0.91f, 0.96f, 1}, {0.2f, 0.3f, 0.25f, 1});
  draw();
  d.present();
  return d.readFrame();
}

std::vector<Vec2> roundedBox(const Vec2& min, const Vec2& max, float radius) {
  std::vector<Vec2> box{min, {max.x, min.y}, max, {min.x, max.y}};
  windPositive(box);
  return roundCorners(box, radius);
}

/// A card as the interface lays it: three faint bands of shadow under it, then its fill.
struct Card {
  std::vector<Vec2> fill;
  Color colour;
  std::vector<std::pair<std::vector<Vec2>, float>> bands;  // outline, width
  Color shade{0.1f, 0.08f, 0.05f, 0.1f};

  std::vector<FlatLayer> layers() const {
    std::vector<FlatLayer> out;
    for (const auto& [outline, width] : bands) out.push_back({outline, insetConvex(outline, width), shade});
    out.push_back({fill, {}, colour});
    return out;
  }
  void drawDirectly(Canvas& c) const {
    for (const auto& [outline, width] : bands) c.outline(outline, width, shade);
    c.convex(fill, colour);
  }
};

Card card(const Vec2& min, const Vec2& max, float radius, const Color& colour) {
  Card k{roundedBox(min, max, radius), colour, {}};
  for (float grow : {6.0f, 3.0f, 0.0f})
    k.bands.push_back({roundedBox(min + Vec2(2.1f - grow, 6 - grow), max + Vec2(2.1f + grow, 6 + grow), radius + grow),
                       7.5f + grow});
  return k;
}

struct CardCase {
  const char* name;
  Card card;
};

class FlatCards : public ::testing::TestWithParam<CardCase> {};

TEST_P(FlatCards, StampedLookAsTheCanvasDrawsThem) {
  Log log;
  auto display = headless(log, 240, 320);
  ASSERT_TRUE(display);
  FlatStamps stamps(*display);
  const Card& k = GetParam().card;
  const std::vector<FlatLayer> layers = k.layers();
  const Image direct = frame(*display, [&] { k.drawDirectly(display->canvas()); });
  // Seen for the first time the caller draws it; from the second frame on it comes from its stamp.
  const Image first = frame(*display, [&] {
    EXPECT_FALSE(stamps.draw(layers));
    k.drawDirectly(display->canvas());
  });
  stamps.endFrame();
  EXPECT_EQ(largestDifference(direct, first), 0);
  for (int pass = 0; pass < 2; ++pass) {
    const Image copied = frame(*display, [&] { EXPECT_TRUE(stamps.draw(layers)); });
    stamps.endFrame();
    EXPECT_LE(largestDifference(direct, copied), 4) << "pass " << pass;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlatCards,
    ::testing::Values(CardCase{"SeeThroughPanel", card({20.4f, 30.6f}, {210.2f, 260.3f}, 18.2f, {1, 1, 1, 0.92f})},
                      CardCase{"OpaqueButton", card({40, 200}, {180.5f, 250.5f}, 12.6f, {0.42f, 0.76f, 0.54f, 1})},
                      CardCase{"PartlyOffTheTarget", card({-30.5f, 250.2f}, {300.7f, 340.4f}, 10, {1, 1, 1, 0.92f})},
                      CardCase{"SmallRoundDisc", card({100.3f, 100.3f}, {144.3f, 144.3f}, 22, {1, 1, 1, 0.92f})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlatFills, ASeeThroughFillCoversTheCanvassPixelsAtEveryOpacityOfAFade) {
  Log log;
  auto display = headless(log, 240, 320);
  FlatStamps stamps(*display);
  const Vec2 min(10.5f, -4), max(200.49f, 300.51f);
  for (float a : {0.05f, 0.3f, 0.55f, 0.549f}) {
    const Color c{0.23f, 0.23f, 0.29f, a};
    const Image direct = frame(*display, [&] { display->canvas().fillRect(min, max, c); });
    const Image copied = frame(*display, [&] { EXPECT_TRUE(stamps.fillRect(min, max, c)); });
    EXPECT_LE(largestDifference(direct, copied), 2) << "opacity " << a;
    // The same pixels: the columns and rows just outside (a centre on the edge is inside) are the sky's.
    for (const auto& [x, y] : {std::pair{9, 100}, {200, 100}, {100, 301}})
      EXPECT_EQ(direct.rgba(x, y), copied.rgba(x, y)) << x << ", " << y;
  }
}

TEST(FlatStampsKept, OnlyShapesAskedForInTheLastFrameKeepTheirStampsAndAChangeIsDrawnAfresh) {
  Log log;
  auto display = headless(log, 240, 320);
  FlatStamps stamps(*display);
  Card k = card({20, 20}, {200, 120}, 12, {1, 1, 1, 0.92f});
  for (int f = 0; f < 3; ++f) {
    display->beginFrame();
    EXPECT_EQ(stamps.draw(k.layers()), f > 0) << "frame " << f;
    display->present();
    stamps.endFrame();
  }
  EXPECT_EQ(stamps.size(), 1u);
  k.colour.a = 0.5f;  // fading: a new shape every frame, drawn by the caller
  display->beginFrame();
  EXPECT_FALSE(stamps.draw(k.layers()));
  display->present();
  stamps.endFrame();
  display->beginFrame();
  display->present();
  stamps.endFrame();
  EXPECT_EQ(stamps.size(), 0u);
}

}  // namespace
}  // namespace dw::test
