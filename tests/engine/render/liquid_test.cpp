// Liquid drops: a pool of them draws as one body with a lighter surface and a darker depth, a lone drop as
// a droplet of its own size, frozen water paler and still, and a piece later in the scene covers the body.

#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <vector>

#include "engine/render/liquid_pass.h"
#include "engine/render/palette.h"
#include "tests/engine/render/render_test_support.h"

namespace dw::test {
namespace {

constexpr float dropRadius = 0.25f;

bool isSky(const Color& c) { return c.r > 0.7f; }  // the sky is pale; water is not

/// Pixels reachable from `from` through non-sky pixels (4-neighbours).
std::vector<bool> connectedBody(const Image& img, const Vec2& from) {
  std::vector<bool> seen(std::size_t(img.width()) * std::size_t(img.height()), false);
  std::queue<std::pair<int, int>> todo;
  todo.push({int(from.x), int(from.y)});
  while (!todo.empty()) {
    const auto [x, y] = todo.front();
    todo.pop();
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) continue;
    const std::size_t k = std::size_t(y) * std::size_t(img.width()) + std::size_t(x);
    if (seen[k] || isSky(img.pixel(x, y))) continue;
    seen[k] = true;
    todo.push({x + 1, y});
    todo.push({x - 1, y});
    todo.push({x, y + 1});
    todo.push({x, y - 1});
  }
  return seen;
}

class LiquidScene : public RenderFixture {
 protected:
  /// A pool of drops in loose, slightly uneven rows (as a tank starts), and one drop well away from it.
  void addWater(bool frozen) {
    for (int row = 0; row < 6; ++row)
      for (int col = 0; col < 10; ++col) {
        const float jitter = 0.03f * float((row * 7 + col * 3) % 5 - 2);
        const Vec3 p{-2.3f + float(col) * 0.51f + (row % 2) * 0.25f + jitter, -4.5f + float(row) * 0.45f - jitter, 0};
        pool.push_back(p);
        drop(p, frozen);
      }
    drop(lone, frozen);
  }
  void drop(const Vec3& p, bool frozen) {
    MeshRenderer& d = addShape("Drop", MeshShape::Sphere, p, Vec3(2 * dropRadius), palette::water);
    d.outline = palette::waterRim;
    d.shadow = false;
    d.liquid = true;
    d.frozen = frozen;
  }

  std::vector<Vec3> pool;
  const Vec3 lone{2, 3, 0};
};

TEST_F(LiquidScene, APoolIsOneBodyWithALightSurfaceAndADarkerDepthAndALoneDropIsADroplet) {
  addWater(false);
  const Image img = drawFrame();
  ASSERT_EQ(render->liquid().lastBodies(), 1);

  // Every drop of the pool is in the same connected body, and the lone drop is not.
  const std::vector<bool> body = connectedBody(img, screenOf(pool.front()));
  for (const Vec3& p : pool) {
    const Vec2 s = screenOf(p);
    EXPECT_TRUE(body[std::size_t(s.y) * std::size_t(img.width()) + std::size_t(s.x)]) << "drop at " << p.x << ", " << p.y;
  }
  const Vec2 l = screenOf(lone);
  EXPECT_FALSE(body[std::size_t(l.y) * std::size_t(img.width()) + std::size_t(l.x)]);

  // The droplet is about as wide as the drop, sky beyond it.
  const float r = screenOf(lone + Vec3(dropRadius, 0, 0)).x - l.x;
  float reach = 0;
  while (!isSky(img.pixel(int(l.x + reach + 1), int(l.y)))) ++reach;
  EXPECT_NEAR(reach, r, 2.0f);
  EXPECT_TRUE(pixelIs(img, l, palette::water, 40));

  // Down the middle of the pool: the first water at the top is the light surface line, and the colour
  // darkens from there toward the bottom, never lighter than the palette's water far below the surface.
  const int x = int(screenOf(Vec3(0, -3, 0)).x);
  int top = 0;
  while (isSky(img.pixel(x, top))) ++top;
  const Color surface = img.pixel(x, top + 2);
  const Color below = img.pixel(x, top + int(r * 2));
  const Color bottom = img.pixel(x, int(screenOf(Vec3(0, -4.4f, 0)).y));
  EXPECT_GT(surface.g, below.g + 0.05f) << "no lighter line along the surface";
  EXPECT_LT(bottom.g, below.g - 0.02f) << "no darker depth toward the bottom";
  EXPECT_LE(bottom.g, palette::water.g + 0.01f);
}

TEST_F(LiquidScene, FrozenWaterIsPalerAndItsSurfaceStill) {
  addWater(true);
  const Image first = drawFrame();
  const Vec2 centre = screenOf(Vec3(0, -3.6f, 0));
  const Color frozen = first.pixel(int(centre.x), int(centre.y));
  EXPECT_GT(frozen.r, palette::water.r + 0.1f) << "frozen water is not paler";
  engine.runFor(0.7);
  const Image later = drawFrame();
  EXPECT_EQ(first.bytes(), later.bytes()) << "the frozen surface moved";
}

TEST_F(LiquidScene, FlowingWaterRipplesAlongItsSurface) {
  addWater(false);
  const Image first = drawFrame();
  engine.runFor(0.7);
  EXPECT_NE(first.bytes(), drawFrame().bytes());
}

TEST_F(LiquidScene, APieceLaterInTheSceneCoversTheWaterAndOneEarlierLiesUnderIt) {
  const Color red = rgb(0xE04040), green = rgb(0x40B050);
  MeshRenderer& under = addShape("Under", MeshShape::Box, {-1.0f, -3.5f, 0}, {0.6f, 0.6f, 1}, green);
  under.shadow = false;
  addWater(false);
  MeshRenderer& over = addShape("Over", MeshShape::Box, {1.0f, -3.5f, 0}, {0.6f, 0.6f, 1}, red);
  over.shadow = false;
  const Image img = drawFrame();
  EXPECT_TRUE(pixelIs(img, screenOf(over.object().transform().position()), red, 6));
  EXPECT_FALSE(pixelIs(img, screenOf(under.object().transform().position()), green, 40));
}

}  // namespace
}  // namespace dw::test
