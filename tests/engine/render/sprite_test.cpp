// Sprites: pictures by name from the content folder, tinted and mirrored, and a flat card when missing.

#include "engine/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/palette.h"
#include "engine/render/shading.h"
#include "tests/engine/render/render_test_support.h"

namespace dw::test {
namespace {

const Color left = rgb(0xFF8A5B), right = rgb(0x6CC18A);

class Sprites : public RenderFixture {
 protected:
  void SetUp() override {
    // A picture whose left half and right half differ, so mirroring shows.
    Image pic(16, 8, right);
    // The picture starts filled with `right`; this repaints columns 0 to 7 and leaves 8 to 15.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) pic.setPixel(x, y, left);
    // Saved in the subfolder that `TempFolder` creates, where sprites look up their pictures by
    // name.
    ASSERT_TRUE(pic.savePng(content.path / "images" / "flag.png", log));
  }
  SpriteRenderer& add(const std::string& image, const Vec3& at) {
    Object& o = engine.scene().createObject(image);
    o.transform().setPosition(at);
    SpriteRenderer& s = o.addComponent<SpriteRenderer>();
    s.image = image;
    s.size = {2, 1};
    return s;
  }
};

TEST_F(Sprites, APictureIsLaidOverItsWorldSizeTintedAndMirrored) {
  add("flag", {-1.5f, 2, 0});
  // One sprite names the picture without its extension and one with it; both must find the same
  // file.
  SpriteRenderer& tinted = add("flag.png", {1.5f, 2, 0});
  tinted.color = {1, 1, 1, 0.5f};
  tinted.flipX = true;
  const Image img = drawFrame();
  EXPECT_TRUE(pixelIs(img, screenOf({-1.5f - 0.5f, 2, 0}), left, 3));
  EXPECT_TRUE(pixelIs(img, screenOf({-1.5f + 0.5f, 2, 0}), right, 3));
  // The sprite is 2 wide, so its left edge is at -2.5 and this point at -2.6 shows sky. That sky
  // also serves for the blend below, being on the same row as the tinted sprite.
  const Vec2 outside = screenOf({-1.5f - 1.1f, 2, 0});
  EXPECT_FALSE(pixelIs(img, outside, left, 20)) << "no wider than its size";
  // Mirrored: the right colour on the left; half see-through over the sky.
  const Color sky = img.pixel(int(outside.x), int(outside.y));
  // An alpha of 0.5 takes half of each colour.
  const Color mixed{(right.r + sky.r) / 2, (right.g + sky.g) / 2, (right.b + sky.b) / 2, 1};
  EXPECT_TRUE(pixelIs(img, screenOf({1.5f - 0.5f, 2, 0}), mixed, 4));
}

TEST_F(Sprites, AMissingPictureIsLoggedOnceAndDrawnAsAFlatCard) {
  std::vector<std::string> lines;
  const int id = engine.log().addListener([&](std::string_view l) { lines.emplace_back(l); });
  SpriteRenderer& s = add("no_such_picture", {0, 0, 0});
  s.color = {1, 0.5f, 0.5f, 1};
  add("no_such_picture", {0, -3, 0});
  // Two sprites over two frames ask for the picture repeatedly, yet a single log line is expected.
  drawFrame();
  const Image img = drawFrame();
  // Removed before the assertions, because a failing `ASSERT_EQ` returns at once and the listener
  // refers to the local `lines`.
  engine.log().removeListener(id);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no_such_picture"), std::string::npos);
  EXPECT_TRUE(pixelIs(img, screenOf({0, 0, 0}), multiply(palette::missingImage, s.color), 2));
  EXPECT_TRUE(pixelIs(img, screenOf({0, -3, 0}), palette::missingImage, 2));
}

}  // namespace
}  // namespace dw::test
