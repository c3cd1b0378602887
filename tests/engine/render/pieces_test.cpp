// Paper pieces painted in memory and copied (first sight, moving, still with a stamp of their own) look
// as the canvas draws them; stamps of pieces that stop showing are let go; copies take their tint; a copy
// split into opaque runs and blended rest looks as one blended copy.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/canvas.h"
#include "engine/render/display.h"
#include "engine/render/image.h"
#include "engine/render/opaque_bands.h"
#include "engine/render/paper_shape.h"
#include "engine/render/polygon.h"
#include "engine/render/stamp_cache.h"
#include "engine/render/texture.h"
#include "tests/engine/render/render_test_support.h"

namespace dw::test {
namespace {

// Compares paper pieces drawn straight onto the canvas with the same pieces drawn through the
// stamp cache, and one blended texture copy with a copy split into bands. Each comparison draws
// both ways over the same background and measures the largest pixel difference. The cache needs
// endFrame after every presented frame, because that is when it drops pieces nobody asked for. The
// outline helpers wind their points positively before rounding the corners.
std::vector<Vec2> roundedBox(const Vec2& min, const Vec2& max, float radius) {
  std::vector<Vec2> box{min, {max.x, min.y}, max, {min.x, max.y}};
  windPositive(box);
  return roundCorners(box, radius);
}

// Builds a bar around its centre from two unit directions, one along it and one across. A length
// of 150 and a thickness of 14 put the corners 75 along and 7 across from the centre; each is then
// rounded by 5.
std::vector<Vec2> turnedBar(const Vec2& centre, float length, float thickness, float radians) {
  const Vec2 along(std::cos(radians), std::sin(radians)), across(-along.y, along.x);
  std::vector<Vec2> bar;
  for (Vec2 k : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
    bar.push_back(centre + along * (k.x * length / 2) + across * (k.y * thickness / 2));
  windPositive(bar);
  return roundCorners(bar, 5);
}

// Fixes the outline width and bevel, so cases differ in colours and shadow only; an offset of 0
// leaves the shadow out.
PaperStyle card(const Color& fill, const Color& outline, float shadow) {
  PaperStyle s;
  s.fill = fill;
  s.outline = outline;
  s.outlineWidth = 2;
  s.bevel = 4;
  s.shadowOffset = shadow;
  return s;
}

struct PieceCase {
  const char* name;
  std::function<std::vector<Vec2>()> outline;
  PaperStyle style;
};

class Pieces : public ::testing::TestWithParam<PieceCase> {
 protected:
  /// One frame over a sky-like gradient with the piece drawn by `draw`.
  Image frame(Display& d, const std::function<void()>& draw) {
    d.beginFrame();
    // Over a gradient, a piece with the wrong opacity or place shows up as a difference, which a
    // single flat colour could hide.
    d.canvas().verticalGradient({0, 0}, d.canvas().size(), {0.81f, 0.91f, 0.96f, 1}, {0.96f, 0.92f, 0.87f, 1});
    draw();
    d.present();
    return d.readFrame();
  }
};

TEST_P(Pieces, PaintedAndStampedLookAsTheCanvasDrawsThem) {
  Log log;
  auto display = headless(log, 240, 320);
  ASSERT_TRUE(display);
  StampCache stamps(*display);
  const std::vector<Vec2> outline = GetParam().outline();
  const PaperStyle& style = GetParam().style;
  // The reference picture uses no stamps, so both passes below are measured against the canvas
  // itself.
  const Image direct = frame(*display, [&] { drawPaperShape(display->canvas(), outline, style); });
  // First sight: painted afresh. Second: from a stamp of its own (split around a see-through middle).
  for (const char* pass : {"painted", "stamped"}) {
    // A true result means the cache drew the piece, leaving nothing for the caller to draw.
    const Image copied = frame(*display, [&] { EXPECT_TRUE(stamps.drawPiece(outline, style)); });
    // Ending the frame between passes is what lets the second one find the piece already known.
    stamps.endFrame();
    EXPECT_LE(largestDifference(direct, copied), 3) << pass;
  }
}

// The fractional coordinates put edges between pixels, where soft edges are hardest to match. One
// case reaches beyond the 240 by 320 target on the left, right and bottom.
INSTANTIATE_TEST_SUITE_P(
    Cases, Pieces,
    ::testing::Values(
        PieceCase{"OpaqueCardWithShadow", [] { return roundedBox({20.3f, 30.6f}, {90.2f, 290.1f}, 6); },
                  card({0.89f, 0.79f, 0.63f, 1}, {0.65f, 0.51f, 0.35f, 1}, 3)},
        PieceCase{"SeeThroughZone", [] { return roundedBox({30.5f, 60.2f}, {220.7f, 200.4f}, 6); },
                  card({1, 0, 0, 0.5f}, {0.7f, 0, 0, 0.5f}, 3)},
        PieceCase{"TurnedBar", [] { return turnedBar({120, 160}, 150, 14, 0.6f); },
                  card({0.6f, 0.65f, 0.69f, 1}, {0.37f, 0.41f, 0.45f, 1}, 3)},
        PieceCase{"Stadium",
                  [] {
                    std::vector<Vec2> s;
                    appendStadium(s, {80.3f, 150.7f}, {160.1f, 160.2f}, 21.3f);
                    return s;
                  },
                  card({1, 0.99f, 0.97f, 1}, {0.79f, 0.76f, 0.71f, 1}, 3)},
        PieceCase{"PartlyOffTheTarget", [] { return roundedBox({-40.5f, 250.2f}, {300.7f, 340.4f}, 6); },
                  card({0.89f, 0.79f, 0.63f, 1}, {0.65f, 0.51f, 0.35f, 1}, 3)},
        PieceCase{"FlatWithoutBevelOrShadow", [] { return roundedBox({50, 50}, {190, 120}, 0); },
                  [] {
                    PaperStyle s = card({0.3f, 0.66f, 0.88f, 1}, {0.56f, 0.82f, 0.96f, 1}, 0);
                    s.bevel = 0;
                    return s;
                  }()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StillPieces, OnlyPiecesAskedForInTheLastFrameAreKept) {
  Log log;
  auto display = headless(log, 240, 320);
  StampCache stamps(*display);
  const PaperStyle style = card({0.6f, 0.65f, 0.69f, 1}, {0.37f, 0.41f, 0.45f, 1}, 3);
  const std::vector<Vec2> still = roundedBox({20, 20}, {100, 60}, 6);
  for (int frame = 0; frame < 10; ++frame) {
    display->beginFrame();
    ASSERT_TRUE(stamps.drawPiece(still, style));
    // A bar turning a little each frame is a new piece every time.
    ASSERT_TRUE(stamps.drawPiece(turnedBar({120, 200}, 150, 14, 0.1f * float(frame)), style));
    display->present();
    stamps.endFrame();
    // The two are the still piece and this frame's bar; the bar of the frame before was not asked
    // for again and is gone.
    EXPECT_EQ(stamps.pieces(), 2u) << "frame " << frame;
  }
  // A frame that asks for nothing must empty the cache, even of the piece that was drawn ten
  // times.
  display->beginFrame();
  display->present();
  stamps.endFrame();
  EXPECT_EQ(stamps.pieces(), 0u);
}

TEST(CanvasCopies, ATintAppliesToItsCopyOnlyAndOpaqueCopiesReachEveryColumn) {
  Log log;
  auto display = headless(log, 200, 100);
  Canvas& c = display->canvas();
  const Color sky{0.2f, 0.4f, 0.8f, 1};
  std::unique_ptr<Texture> white = display->createTexture(Image(20, 20, {1, 1, 1, 1}));
  std::unique_ptr<Texture> backdrop = display->createTexture(Image(200, 100, sky));
  ASSERT_TRUE(white && backdrop);
  // Marked opaque, the backdrop may be copied without blending. The samples at columns 0, 1 and
  // 199 check that such a copy still reaches both edges.
  backdrop->setOpaque(true);
  auto at = [](float x, float y) { return std::array<Vec2, 4>{Vec2(x, y), Vec2(x + 20, y), Vec2(x + 20, y + 20), Vec2(x, y + 20)}; };
  display->beginFrame();
  c.image(*backdrop, {Vec2(0, 0), Vec2(200, 0), Vec2(200, 100), Vec2(0, 100)});
  c.image(*white, at(10, 10), {1, 0, 0, 1});
  // No tint is given here, so the red of the copy before it must not carry over.
  c.image(*white, at(40, 10));
  c.image(*white, at(70.5f, 10), {0, 1, 0, 1});  // between pixels: drawn as triangles
  // A tint multiplies the texture: white becomes black at half opacity, which leaves half of the
  // sky's colour.
  c.image(*white, at(100, 10), {0, 0, 0, 0.5f});
  display->present();
  const Image img = display->readFrame();
  for (Vec2 p : {Vec2(0, 50), Vec2(1, 50), Vec2(199, 50), Vec2(100, 99)}) EXPECT_TRUE(pixelIs(img, p, sky, 1));
  EXPECT_TRUE(pixelIs(img, {20, 20}, {1, 0, 0, 1}, 1));
  EXPECT_TRUE(pixelIs(img, {50, 20}, {1, 1, 1, 1}, 1));
  EXPECT_TRUE(pixelIs(img, {80, 20}, {0, 1, 0, 1}, 1));
  EXPECT_TRUE(pixelIs(img, {110, 20}, {sky.r * 0.5f, sky.g * 0.5f, sky.b * 0.5f, 1}, 2));
}

TEST(CanvasCopies, ACopyInOpaqueBandsLooksExactlyAsOneBlendedCopy) {
  Log log;
  auto display = headless(log, 200, 160);
  Canvas& c = display->canvas();
  // A soft-edged blob with a see-through slot in its middle and a ragged right side: runs that start,
  // end and break at different columns from row to row.
  const int w = 150, h = 120;
  std::vector<std::uint32_t> argb(std::size_t(w) * h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Signed distance to an ellipse around (70, 60), negative inside. It reaches 60 to 66 pixels
      // sideways, changing with the row, and about 50 up and down, so the first and last rows stay
      // empty.
      const float d = glm::length(Vec2(float(x) - 70, (float(y) - 60) * 1.3f)) - 60 - float(y % 7);
      // The edge fades over 3 pixels: opaque from 1.5 inside, clear from 1.5 outside, half way on
      // the line itself.
      const float alpha = std::clamp(0.5f - d / 3, 0.0f, 1.0f);
      // The slot lies wholly inside the blob, so its rows have opaque pixels on both sides of a
      // see-through gap.
      const bool slot = x >= 60 && x < 66 && y >= 30 && y < 90;
      const std::uint32_t a = slot ? 90u : std::uint32_t(alpha * 255 + 0.5f);
      // Colours vary with column and row, so a band copied from the wrong place would show. Red
      // ends at 189 and green at 81, so each stays within its byte.
      argb[std::size_t(y) * w + x] = a << 24 | std::uint32_t(40 + x) << 16 | std::uint32_t(200 - y) << 8 | 120u;
    }
  std::vector<OpaqueBand> bands;
  findOpaqueBands(argb.data(), w, h, w, bands);
  ASSERT_FALSE(bands.empty());
  // The bands must cover the full height, including the empty rows at the top and bottom, or those
  // rows would be left out of the copy.
  EXPECT_EQ(bands.front().y0, 0);
  EXPECT_EQ(bands.back().y1, h);
  for (std::size_t i = 0; i < bands.size(); ++i) {
    if (i > 0) {
      // Each band starts on the row where the last one ended: a gap would lose rows, and an
      // overlap would blend them twice.
      EXPECT_EQ(bands[i].y0, bands[i - 1].y1);
    }
    // Columns from x0 up to but not including x1 must be fully opaque, since blending is to be
    // skipped there. A band without such a run has x0 equal to x1.
    for (int y = bands[i].y0; y < bands[i].y1; ++y)
      for (int x = bands[i].x0; x < bands[i].x1; ++x) ASSERT_EQ(argb[std::size_t(y) * w + x] >> 24, 255u) << x << "," << y;
  }
  // At least one run must be real, otherwise the comparison below would only match blending with
  // blending.
  EXPECT_TRUE(std::any_of(bands.begin(), bands.end(), [](const OpaqueBand& b) { return b.x1 > b.x0; }));
  Image pixels(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t v = argb[std::size_t(y) * w + x];
      // Unpacks alpha, red, green and blue from the highest byte to the lowest, the order in which
      // they were packed above.
      pixels.setPixel(x, y, {float(v >> 16 & 255) / 255, float(v >> 8 & 255) / 255, float(v & 255) / 255, float(v >> 24) / 255});
    }
  std::unique_ptr<Texture> texture = display->createTexture(pixels);
  ASSERT_TRUE(texture);
  auto frame = [&](const std::function<void()>& copy) {
    display->beginFrame();
    c.verticalGradient({0, 0}, c.size(), {0.81f, 0.91f, 0.96f, 1}, {0.96f, 0.42f, 0.27f, 1});
    copy();
    display->present();
    return display->readFrame();
  };
  // A whole-pixel position that keeps all 150 by 120 pixels on the target, up to column 173 and
  // row 137.
  const Vec2 at(23, 17);
  const Image whole = frame([&] {
    c.image(*texture, {at, at + Vec2(w, 0), at + Vec2(w, h), at + Vec2(0, h)});
  });
  const Image banded = frame([&] { copyBanded(c, *texture, at, w, h, bands); });
  // Both copies use the same texture at the same place, so not even a rounding step of difference
  // is allowed.
  EXPECT_EQ(largestDifference(whole, banded), 0);
}

}  // namespace
}  // namespace dw::test
