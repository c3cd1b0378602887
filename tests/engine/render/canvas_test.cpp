// Canvas primitives on a headless frame, batching, and the outline helpers they are built on.

#include "engine/render/canvas.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "engine/render/display.h"
#include "engine/render/polygon.h"
#include "engine/render/stamp_cache.h"
#include "tests/engine/render/render_test_support.h"

namespace dw::test {
namespace {

// Draws canvas shapes on small headless displays and reads single pixels back, checks how many
// batches the canvas sends, and tests the outline geometry by its numbers alone. Pixel tests begin
// a frame, draw, present and only then read, because drawing is queued until it is flushed or
// presented. Sample points sit a few pixels to either side of an expected edge, so a shape that is
// too wide, too narrow or shifted fails. The stamp test relies on the same queue: a disc waiting
// in it must outlive the cache being emptied.
const Color paper{1, 1, 1, 1};
const Color inkColor{0.8f, 0.1f, 0.1f, 1};

struct PrimitiveCase {
  const char* name;
  std::function<void(Canvas&)> draw;
  std::vector<Vec2> inked;  // pixels that must show the ink
  std::vector<Vec2> blank;  // pixels that must stay paper
};

class Primitives : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitives, InkWhereTheShapeIsAndNowhereElse) {
  Log log;
  auto display = headless(log, 200, 200);
  ASSERT_TRUE(display);
  display->beginFrame();
  // Paper goes down first, so a blank sample shows paper unless the shape reached it.
  display->canvas().clear(paper);
  GetParam().draw(display->canvas());
  display->present();
  const Image img = display->readFrame();
  for (Vec2 p : GetParam().inked) EXPECT_TRUE(pixelIs(img, p, inkColor)) << "inked " << p.x << ", " << p.y;
  for (Vec2 p : GetParam().blank) EXPECT_TRUE(pixelIs(img, p, paper)) << "blank " << p.x << ", " << p.y;
}

const std::vector<Vec2> pentagon = {{100, 40}, {160, 85}, {135, 155}, {65, 155}, {40, 85}};

// Samples follow from the sizes. The ring of radius 50 and width 8 covers distances 42 to 50: a
// point 46 from the centre is inked, those at 30 and 53 are not. The rounded corner has its centre
// at (60, 80) with radius 20, so (50, 70), about 14 away, is inked and (41, 61), about 27 away,
// stays blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, Primitives,
    ::testing::Values(
        PrimitiveCase{"Triangle", [](Canvas& c) { c.triangle({20, 20}, {180, 20}, {20, 180}, inkColor); },
                      {{30, 30}, {90, 90}},
                      {{110, 110}, {170, 170}}},
        PrimitiveCase{"ConvexEitherWinding",
                      [](Canvas& c) {
                        std::vector<Vec2> p = pentagon;
                        c.convex(p, inkColor);
                        std::reverse(p.begin(), p.end());  // the same shape again, wound the other way
                        c.convex(p, inkColor);
                      },
                      {{100, 100}, {100, 45}, {45, 86}},
                      {{45, 45}, {155, 160}}},
        PrimitiveCase{"Circle", [](Canvas& c) { c.circle({100, 100}, 50, inkColor); },
                      {{100, 100}, {148, 100}, {100, 52}},
                      {{62, 62}, {138, 138}, {153, 100}}},
        PrimitiveCase{"RingIsHollow", [](Canvas& c) { c.ring({100, 100}, 50, 8, inkColor); },
                      {{146, 100}, {100, 54}},
                      {{100, 100}, {130, 100}, {153, 100}}},
        PrimitiveCase{"RoundedRectCorners", [](Canvas& c) { c.roundedRect({40, 60}, {160, 140}, 20, inkColor); },
                      {{100, 100}, {100, 61}, {41, 100}, {50, 70}},
                      {{41, 61}, {158, 138}, {100, 145}}},
        PrimitiveCase{"ThickLine", [](Canvas& c) { c.line({20, 100}, {180, 100}, 10, inkColor); },
                      {{100, 96}, {100, 103}, {22, 100}},
                      {{100, 92}, {100, 108}, {15, 100}, {185, 100}}},
        PrimitiveCase{"PolylineMitredJoint",
                      [](Canvas& c) {
                        // The legs meet at a half angle of about 30 degrees, so a mitre of half
                        // width 4 reaches about 8 above the apex, to y = 32. Pixel (100, 30) lies
                        // just beyond that tip. The sample (18, 182) lies just past the first
                        // point, so the open ends must reach beyond their points.
                        const Vec2 p[3] = {{20, 180}, {100, 40}, {180, 180}};
                        c.polyline(p, 8, inkColor, false, true);
                      },
                      {{100, 42}, {60, 110}, {140, 110}, {18, 182}},
                      {{100, 100}, {100, 30}, {30, 140}}},
        PrimitiveCase{"OutlineStaysInside",
                      [](Canvas& c) {
                        // With width 6 the left band should cover x from 50 to 56: 52 is inked,
                        // while 46 outside and 60 inside stay blank.
                        std::vector<Vec2> sq = {{50, 50}, {150, 50}, {150, 150}, {50, 150}};
                        windPositive(sq);
                        c.outline(sq, 6, inkColor);
                      },
                      {{52, 100}, {147, 100}, {100, 52}, {100, 147}},
                      {{100, 100}, {46, 100}, {100, 154}, {60, 100}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CanvasColours, GradientsAndCornerColoursBlendAcross) {
  Log log;
  // An odd height of 101 gives the gradient a true middle row, 50, where blue and yellow mix to an
  // even grey.
  auto display = headless(log, 100, 101);
  display->beginFrame();
  Canvas& c = display->canvas();
  c.verticalGradient({0, 0}, c.size(), {0, 0, 1, 1}, {1, 1, 0, 1});
  display->present();
  Image img = display->readFrame();
  EXPECT_TRUE(pixelIs(img, {50, 0}, {0, 0, 1, 1}, 4));
  EXPECT_TRUE(pixelIs(img, {50, 100}, {1, 1, 0, 1}, 4));
  EXPECT_TRUE(pixelIs(img, {50, 50}, {0.5f, 0.5f, 0.5f, 1}, 6));

  // Half-transparent ink over white mixes halfway.
  c.clear(paper);
  c.fillRect({0, 0}, {100, 101}, {0, 0, 0, 0.5f});
  display->present();
  img = display->readFrame();
  EXPECT_TRUE(pixelIs(img, {50, 50}, {0.5f, 0.5f, 0.5f, 1}, 3));
}

TEST(CanvasBatching, UntexturedShapesGoOutInOneCallAndATextureChangeStartsAnother) {
  Log log;
  auto display = headless(log, 200, 200);
  Canvas& c = display->canvas();
  display->beginFrame();
  c.resetStats();
  // The circles form a grid of 20 columns by 15 rows, and many of them overlap; neither their
  // number nor the overlap may split the batch.
  for (int i = 0; i < 300; ++i) c.circle({float(i % 20) * 10, float(i / 20) * 10}, 6, inkColor);
  c.roundedRect({0, 0}, {50, 50}, 8, inkColor);
  // Shapes count as a batch only once they are sent, so the queue is flushed before the count is
  // read.
  c.flush();
  EXPECT_EQ(c.batchesDrawn(), 1);

  auto texture = display->createTarget(8, 8);
  ASSERT_TRUE(texture);
  c.resetStats();
  c.circle({10, 10}, 5, inkColor);
  c.image(*texture, {Vec2(0, 0), Vec2(8, 0), Vec2(8, 8), Vec2(0, 8)});
  // This circle can't join the first one's batch, since the image between them must keep its place
  // in the drawing order. That makes three.
  c.circle({20, 20}, 5, inkColor);
  c.flush();
  EXPECT_EQ(c.batchesDrawn(), 3);
}

TEST(Stamps, ADiscAlreadyQueuedSurvivesTheCacheStartingAfresh) {
  Log log;
  auto display = headless(log, 400, 400);
  StampCache stamps(*display);
  auto style = [](int i) {
    PaperStyle s;
    // Two digits in base 17 give 289 different fills, so indexes below 289 each ask for a stamp of
    // their own.
    s.fill = {float(i % 17) / 16, float(i / 17 % 17) / 16, 0.5f, 1};
    s.outline = s.fill;
    return s;
  };
  const float r = StampCache::maxRadius;
  // Learn how many big discs fit: the one that does not starts the cache afresh...
  int capacity = 0;
  // The size grows with each disc that fits and falls when the cache starts again. If three fit,
  // sizes run 1, 2, 3 and then 1, and the loop breaks with capacity at 3 because the increment is
  // skipped.
  for (std::size_t held = 0;; ++capacity) {
    ASSERT_NE(stamps.disc(r, style(capacity)), nullptr);
    if (stamps.size() <= held) break;
    held = stamps.size();
  }
  // ...then top it up until it is full again.
  for (int i = 1; i < capacity; ++i) stamps.disc(r, style(capacity + i));
  // The disc that caused the restart is already held, so capacity - 1 more fill the cache again.
  // Index 0 was dropped at the restart and must count as new below.
  ASSERT_EQ(int(stamps.size()), capacity);

  display->beginFrame();
  display->canvas().clear(paper);
  ASSERT_TRUE(stamps.drawDisc({100, 100}, r, style(capacity + 1)));  // from the cache, waiting in the batch
  ASSERT_TRUE(stamps.drawDisc({300, 300}, r, style(0)));             // new: the cache starts afresh
  display->present();
  const Image img = display->readFrame();
  EXPECT_TRUE(pixelIs(img, {100, 100}, style(capacity + 1).fill, 1));
  EXPECT_TRUE(pixelIs(img, {300, 300}, style(0).fill, 1));
}

TEST(Outlines, RoundedCornersStayWithinTheShapeEvenWhenItIsThin) {
  std::vector<Vec2> bar = {{0, 0}, {100, 0}, {100, 6}, {0, 6}};
  windPositive(bar);
  // A radius of 20 is far more than a bar 6 thick has room for, so the rounding has to be cut down
  // to fit; the bounds below catch any point pushed outside.
  const std::vector<Vec2> round = roundCorners(bar, 20);
  ASSERT_GT(round.size(), 8u);
  EXPECT_GT(signedArea(round), 0);
  for (Vec2 p : round) {
    EXPECT_GE(p.x, -0.01f);
    EXPECT_LE(p.x, 100.01f);
    EXPECT_GE(p.y, -0.01f);
    EXPECT_LE(p.y, 6.01f);
  }
}

TEST(Outlines, AnInsetDeeperThanTheShapeShrinksItInsteadOfTurningItInsideOut) {
  std::vector<Vec2> sliver = {{0, 0}, {60, 0}, {60, 4}, {0, 4}};
  windPositive(sliver);
  const std::vector<Vec2> in = insetConvex(sliver, 5);
  // An outline turned inside out would change its winding and give a negative area; a collapsed
  // one may give zero.
  EXPECT_GE(signedArea(in), 0);
  for (Vec2 p : in) {
    EXPECT_GE(p.y, -0.01f);
    EXPECT_LE(p.y, 4.01f);
  }
  // Corners rounded by exactly the inset depth collapse to points; what is left is still a box with room.
  const std::vector<Vec2> inset = insetConvex(roundCorners(std::vector<Vec2>{{0, 0}, {16, 0}, {16, 16}, {0, 16}}, 1), 1);
  // A box of side 16 inset by 1 on each side leaves side 14, whose largest inner circle has radius
  // 7.
  EXPECT_NEAR(inradius(inset), 7, 0.1f);
  const std::vector<Vec2> hull = convexHull({{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 2}});
  // (5, 5) and (5, 2) lie inside the square, so only its four corners remain.
  EXPECT_EQ(hull.size(), 4u);
  EXPECT_GT(signedArea(hull), 0);
}

}  // namespace
}  // namespace dw::test
