// What the main camera draws: the sky, solid pieces in the palette, depth order, wider windows, the
// shapes' outlines on screen, lines, the interface hook, and pieces loaded from a scene file.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/render/canvas.h"
#include "engine/render/line_renderer.h"
#include "engine/render/palette.h"
#include "engine/render/polygon.h"
#include "engine/render/render_components.h"
#include "engine/render/camera_target.h"
#include "engine/scenefile/scene_loader.h"
#include "tests/engine/render/render_test_support.h"

namespace dw::test {
namespace {

const Color wallColor = rgb(0xE3C9A0), wallLineColor = rgb(0xA5835A);
const Color barColor = rgb(0x9AA5B1), barLineColor = rgb(0x5E6873);
const Color red = rgb(0xE04040), green = rgb(0x40B050);

/// Stands in for a physics trigger volume: the app hides objects like it through the hidden filter.
class TriggerMark : public Component {};

// The expected background of a row: a straight blend from the top colour at row 0 to the bottom
// colour at the last row. In a 480 row image row 479 gives t = 1. The image needs at least two
// rows, since the height less one divides.
Color skyAt(const Image& image, int row) {
  const float t = float(row) / float(image.height() - 1);
  const Color a = palette::skyTop, b = palette::skyBottom;
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

/// The length of the run of non-sky pixels through `centre` along the unit direction `dir`.
float widthAcross(const Image& img, const Vec2& centre, const Vec2& dir) {
  // Side 0 walks forward from the centre and side 1 backward, half a pixel at a time, each until
  // it meets sky or the image's edge. Whatever isn't sky counts, a shadow too, so shapes measured
  // this way have theirs switched off.
  float reach[2] = {0, 0};
  for (int side = 0; side < 2; ++side)
    for (float t = 0.5f;; t += 0.5f) {
      const Vec2 p = centre + dir * (side ? -t : t);
      if (p.x < 0 || p.y < 0 || p.x >= float(img.width()) || p.y >= float(img.height())) break;
      if (pixelIs(img, p, skyAt(img, int(p.y)), 3)) break;
      // Holds the last step that was still on the shape, so each side can come out up to half a
      // pixel short; callers allow 3 pixels.
      reach[side] = t;
    }
  return reach[0] + reach[1];
}

// One scene shared by several tests: visible pieces with outlines, and two red pieces that must
// stay out of the picture for different reasons. No other piece here is red, so a search for red
// finds just those two.
class PaletteScene : public RenderFixture {
 protected:
  void SetUp() override {
    MeshRenderer& wall = addShape("Wall", MeshShape::Box, {-1.5f, -4, 0}, {3, 1.2f, 1}, wallColor);
    wall.outline = wallLineColor;
    for (Vec3 p : drops) {
      MeshRenderer& d = addShape("Drop", MeshShape::Sphere, p, {0.5f, 0.5f, 0.5f}, palette::water);
      d.outline = palette::waterRim;
      // Without shadows the pixels around a drop are plain sky, and no drop darkens its neighbour.
      d.shadow = false;
    }
    MeshRenderer& bar = addShape("Bar", MeshShape::Box, barCentre, {4, 0.3f, 0.3f}, barColor, 30);
    bar.outline = barLineColor;
    // This switches off the renderer component, while the trigger below stays enabled and is kept
    // back by the filter alone.
    addShape("Switched off", MeshShape::Box, offCentre, {1, 1, 1}, red).setEnabled(false);
    MeshRenderer& trigger = addShape("Loss zone", MeshShape::Box, triggerCentre, {1, 1, 1}, red);
    trigger.object().addComponent<TriggerMark>();
    render->setHidden([](const Object& o) { return o.getComponent<TriggerMark>() != nullptr; });
  }

  // The centres are at least 0.51 apart and the drops 0.5 across, so none covers another's centre
  // or rim.
  const Vec3 drops[3] = {{1.2f, -3.3f, 0}, {1.75f, -3.3f, 0}, {1.45f, -2.85f, 0}};
  const Vec3 barCentre{0, 1, 0};
  const Vec3 offCentre{-2, 3.5f, 0};
  const Vec3 triggerCentre{2, 3.5f, 0};
};

TEST_F(PaletteScene, ScreenshotShowsSkyWallDropsAndTurnedBarInTheirColours) {
  // The returned image isn't needed; the call is made so that there is a frame for the screenshot
  // to save.
  drawFrame();
  const std::filesystem::path shot = content.path / "frame.png";
  ASSERT_TRUE(display->screenshot(shot));
  // Setting this variable to a path keeps a copy of the picture, as the content folder is deleted
  // when the test ends.
  if (const char* keep = std::getenv("DW_RENDER_SAMPLE")) std::filesystem::copy_file(shot, keep,
                                                               std::filesystem::copy_options::overwrite_existing);
  // The checks run on the picture read back from disk, so they cover saving and loading as well as
  // drawing.
  const std::optional<Image> loaded = Image::load(shot, log);
  ASSERT_TRUE(loaded);
  const Image& img = *loaded;
  // The fixed columns and rows sampled below, up to 267 and 479, rely on this size, so a mismatch
  // ends the test here.
  ASSERT_EQ(img.width(), 270);
  ASSERT_EQ(img.height(), 480);

  for (int x : {2, 135, 267}) {
    EXPECT_TRUE(pixelIs(img, {x, 0}, palette::skyTop)) << "top edge";
    EXPECT_TRUE(pixelIs(img, {x, 479}, palette::skyBottom)) << "bottom edge";
  }
  EXPECT_TRUE(pixelIs(img, screenOf({-1.5f, -4, 0}), wallColor, 2)) << "wall centre";
  for (Vec3 d : drops) EXPECT_TRUE(pixelIs(img, screenOf(d), palette::water, 2)) << "drop centre";
  // The bar lies along 30 degrees: on that line its colour, where an unturned bar would reach, sky.
  const Vec3 along = barCentre + 1.5f * Vec3(std::cos(glm::radians(30.0f)), std::sin(glm::radians(30.0f)), 0);
  EXPECT_TRUE(pixelIs(img, screenOf(along), barColor, 2));
  EXPECT_TRUE(pixelIs(img, screenOf(barCentre - (along - barCentre)), barColor, 2));
  // A point 1.5 along x from the bar's centre is 1.5 * sin 30 = 0.75 away from the turned bar's
  // middle line, well beyond its half thickness of 0.15.
  const Vec2 unturned = screenOf(barCentre + Vec3(1.5f, 0, 0));
  EXPECT_TRUE(pixelIs(img, unturned, skyAt(img, int(unturned.y))));
}

TEST_F(PaletteScene, EdgesAreOutlinedInTheirOutlineColour) {
  const Image img = drawFrame();
  // Scan from the wall's centre toward its top edge: the last wall pixels before the sky are outline.
  const Vec2 c = screenOf({-1.5f, -4, 0});
  // Rows count downward, so lowering y climbs the wall. The loop stops on the first sky row, which
  // makes y + 1 the last row of the wall. The top edge is used because shadows fall down and to
  // the right, leaving it directly against the sky.
  int y = int(c.y);
  while (y > 0 && !pixelIs(img, {c.x, float(y)}, skyAt(img, y), 6)) --y;
  EXPECT_TRUE(pixelIs(img, {c.x, float(y + 1)}, wallLineColor, 3));
  // A drop's rim is its lighter colour.
  const Vec2 d = screenOf(drops[0]);
  // The drop's radius in pixels: 480 rows show 2 * 47.5 * tan 7.5 = 12.5 units, about 38.4 pixels
  // each, so 0.25 becomes 9.6. The sample is taken one pixel inside that, at the drop's lower
  // edge.
  const float r = 0.25f * 480 / (2 * 47.5f * std::tan(glm::radians(7.5f)));
  EXPECT_TRUE(pixelIs(img, {d.x, d.y + r - 1}, palette::waterRim, 3));
}

TEST_F(PaletteScene, SwitchedOffAndHiddenPiecesDrawNothing) {
  const Image img = drawFrame();
  for (Vec3 p : {offCentre, triggerCentre}) {
    const Vec2 at = screenOf(p);
    EXPECT_TRUE(pixelIs(img, at, skyAt(img, int(at.y)))) << p.x;
  }
  EXPECT_TRUE(findColor(img, red, 8).empty());

  // Clearing the filter brings back the trigger piece only; the switched off one would still be
  // missing, so it isn't checked again.
  render->setHidden(nullptr);
  EXPECT_TRUE(pixelIs(drawFrame(), screenOf(triggerCentre), red, 2)) << "shown once the filter is gone";
}

struct DepthCase {
  const char* name;
  bool nearAddedFirst;
};

class DepthOrder : public RenderFixture, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DepthOrder, TheNearerShapeCoversTheFartherWhateverTheSceneOrder) {
  // The near box is the smaller one, so both can be seen. Projected onto z = 0 it reaches about
  // 1.05 from the middle and the far one about 1.44, so the sample at 1.2 falls on the far box
  // alone.
  const auto add = [&](bool nearOne) {
    const float size = nearOne ? 2.0f : 3.0f;
    addShape(nearOne ? "near" : "far", MeshShape::Box, {0, 0, nearOne ? -2.0f : 2.0f}, {size, size, 0.2f},
             nearOne ? red : green);
  };
  // The two calls pass opposite values, so each case adds both boxes and only their order changes.
  add(GetParam().nearAddedFirst);
  add(!GetParam().nearAddedFirst);
  const Image img = drawFrame();
  EXPECT_TRUE(pixelIs(img, screenOf({0, 0, 0}), red, 2));
  EXPECT_TRUE(pixelIs(img, screenOf({1.2f, 1.2f, 0}), green, 2)) << "the far one shows around it";
}

INSTANTIATE_TEST_SUITE_P(Cases, DepthOrder,
                         ::testing::Values(DepthCase{"NearFirst", true}, DepthCase{"NearLast", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RenderFixture, AtEqualDepthTheLaterPieceInTheSceneIsOnTop) {
  addShape("first", MeshShape::Box, {0, 0, 0}, {2, 2, 1}, green);
  addShape("second", MeshShape::Box, {0.5f, 0, 0}, {2, 2, 1}, red);
  // The boxes span -1 to 1 and -0.5 to 1.5 in x, so 0.25 lies in both and shows which was drawn
  // last.
  EXPECT_TRUE(pixelIs(drawFrame(), screenOf({0.25f, 0, 0}), red, 2));
}

TEST_F(RenderFixture, AWiderWindowShowsMoreAtTheSidesAtTheSameScale) {
  addShape("inside", MeshShape::Box, {2.5f, 1, 0}, {0.6f, 0.6f, 0.6f}, red).shadow = false;
  addShape("beyond", MeshShape::Box, {5, -1, 0}, {0.6f, 0.6f, 0.6f}, green).shadow = false;
  const Image narrow = drawFrame();
  // The height stays at 480, and with it the scale. The half width grows from about 3.5 to 7
  // units, so the green box at x = 5 comes into view while the red one at 2.5 is seen in both
  // frames.
  display->resize(540, 480);
  const Image wide = drawFrame();
  ASSERT_EQ(wide.width(), 540);

  const PixelBox a = findColor(narrow, red), b = findColor(wide, red);
  ASSERT_FALSE(a.empty());
  ASSERT_FALSE(b.empty());
  // Same pixels per unit: the same distance from the middle, so a smaller part of the half width.
  EXPECT_NEAR(b.centre().x - 270, a.centre().x - 135, 1.0f);
  EXPECT_NEAR(b.max.x - b.min.x, a.max.x - a.min.x, 1.0f);
  // The red box is about 96 pixels from the middle in both frames, which is roughly 0.71 of the
  // narrow half width and 0.36 of the wide one.
  EXPECT_LT((b.centre().x - 270) / 270, (a.centre().x - 135) / 135);
  EXPECT_FLOAT_EQ(b.min.y, a.min.y);
  EXPECT_FLOAT_EQ(b.max.y, a.max.y);
  EXPECT_TRUE(findColor(narrow, green).empty());
  EXPECT_FALSE(findColor(wide, green).empty());
}

/// How far a point lies outside a convex outline (0 inside).
float outside(std::span<const Vec2> hull, const Vec2& p) {
  bool in = true;
  float nearest = INFINITY;
  for (std::size_t i = 0; i < hull.size(); ++i) {
    const Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
    // Being on the outer side of a single edge is enough to be outside, which holds only for a
    // convex outline whose corners run in the order `outwardNormal` expects.
    if (glm::dot(p - a, outwardNormal(a, b)) > 0) in = false;
    const Vec2 e = b - a;
    // The clamp measures to the edge itself, not to the endless line through it. For the edge (0,
    // 0) to (4, 0) and p = (6, 0), t is 1.5, cut to 1, and the distance is 2. Neighbouring corners
    // must differ, as the edge's squared length divides.
    const float t = std::clamp(glm::dot(p - a, e) / glm::dot(e, e), 0.0f, 1.0f);
    nearest = std::min(nearest, glm::length(p - (a + e * t)));
  }
  return in ? 0 : nearest;
}

class PhoneSized : public RenderFixture {
 protected:
  PhoneSized() : RenderFixture(540, 960) {}
};

TEST_F(PhoneSized, TurnedBarsSeenAtAnAngleDrawNothingBeyondTheirOutlineButTheirShadow) {
  // Off the middle of the view, so the bar's sides show in perspective and its outline has short edges.
  struct Bar {
    Vec3 at;
    float degrees;
  };
  for (const Bar& bar : {Bar{{-3, 3, 0.3f}, -20}, Bar{{2.5f, -4, 0.3f}, 30}, Bar{{-2, -3, 0.3f}, 90}, Bar{{3, 4, 0}, 0}}) {
    MeshRenderer& m = addShape("bar", MeshShape::Box, bar.at, {3.5f, 0.3f, 0.3f}, barColor, bar.degrees);
    m.outline = barLineColor;
    const Image img = drawFrame();
    std::vector<Vec2> corners;
    const Mat4 w = m.object().transform().worldMatrix();
    // The bits of i choose the sign of x, y and z, so 0 to 7 visit the eight corners. The numbers
    // are half the size given to `addShape`: i = 5 is (1.75, -0.15, 0.15). The world matrix then
    // turns and places them.
    for (int i = 0; i < 8; ++i)
      corners.push_back(screenOf(Vec3(w * Vec4((i & 1) ? 1.75f : -1.75f, (i & 2) ? 0.15f : -0.15f, (i & 4) ? 0.15f : -0.15f, 1))));
    const std::vector<Vec2> hull = convexHull(corners);
    const Vec2 shadow(1.8f, 3);  // the shadow falls this far down and to the right at this size
    int stray = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        if (pixelIs(img, {x, y}, skyAt(img, y), 2)) continue;
        const Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
        // Moving the point back by the shadow's offset is the same as moving the outline forward
        // by it, so one hull serves for both bar and shadow. A pixel is stray only if it lies more
        // than one pixel outside both.
        const float off = std::min(outside(hull, p), outside(hull, p - shadow));
        stray += off > 1.0f;
      }
    EXPECT_EQ(stray, 0) << "bar turned " << bar.degrees << " at x " << bar.at.x;
    // The bar is destroyed before the next is added, because each frame is compared with the
    // outline of a single bar.
    m.object().destroy();
  }
}

TEST_F(RenderFixture, SpheresAndCapsulesAreRoundAndFollowTheObjectsScale) {
  MeshRenderer& ball = addShape("ball", MeshShape::Sphere, {-1.5f, 2, 0}, {1, 1, 1}, red);
  ball.shadow = false;
  ball.object().transform().setLocalScale({2, 2, 2});
  MeshRenderer& pill = addShape("pill", MeshShape::Capsule, {1, -2, 0}, {1, 1, 1}, green);
  // Replaces the 0.5 that `addShape` took from the size. The height of 3 includes the round ends,
  // so their centres lie 1.5 - 0.4 = 1.1 from the middle.
  pill.radius = 0.4f;
  pill.height = 3;
  pill.axis = Axis::X;
  pill.shadow = false;
  const Image img = drawFrame();

  const float ppu = 480 / (2 * 47.5f * std::tan(glm::radians(7.5f)));
  const Vec2 c = screenOf({-1.5f, 2, 0});
  EXPECT_NEAR(widthAcross(img, c, {1, 0}), 2 * 1.0f * ppu, 3) << "radius 0.5 at scale 2";
  EXPECT_NEAR(widthAcross(img, c, {0, 1}), 2 * 1.0f * ppu, 3);
  EXPECT_NEAR(widthAcross(img, c, glm::normalize(Vec2(1, 1))), 2 * 1.0f * ppu, 3) << "round, not square";
  // Inside the round ends along the axis, empty at the corners of the box around it.
  EXPECT_FALSE(pixelIs(img, screenOf({1 - 1.5f + 0.1f, -2, 0}), skyAt(img, int(screenOf({0, -2, 0}).y)), 6));
  // This point is 0.35 beyond the end's centre in both x and y, a distance of 0.49 against a
  // radius of 0.4: outside the capsule, yet inside the 3 by 0.8 box around it.
  const Vec2 corner = screenOf({1 + 1.45f, -2 + 0.35f, 0});
  EXPECT_TRUE(pixelIs(img, corner, skyAt(img, int(corner.y))));
  EXPECT_NEAR(widthAcross(img, screenOf({1, -2, 0}), {1, 0}), 3 * ppu, 3) << "end to end";
  EXPECT_NEAR(widthAcross(img, screenOf({1, -2, 0}), {0, 1}), 0.8f * ppu, 3) << "across";
}

TEST_F(RenderFixture, MeshTrianglesAreLitFromTheUpperLeft) {
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  auto quad = [&](float x, float yDegrees) -> Object& {
    MeshRenderer& m = addShape("mesh", MeshShape::Mesh, {x, 0, 0}, {1, 1, 1}, grey);
    m.vertices = {{-0.5f, -1, 0}, {0.5f, -1, 0}, {0.5f, 1, 0}, {-0.5f, 1, 0}};
    m.triangles = {0, 1, 2, 0, 2, 3};
    m.object().transform().setEulerAngles({0, yDegrees, 0});
    return m.object();
  };
  Object& flat = quad(0, 0);
  Object& turnedA = quad(-2, 40);
  Object& turnedB = quad(2, -40);
  const Image img = drawFrame();
  EXPECT_TRUE(pixelIs(img, screenOf(flat.transform().position()), grey, 2)) << "facing the camera: as given";
  // Sampled 0.3 above the middle, which is off the diagonal where the quad's two triangles meet.
  const float a = img.pixel(int(screenOf({-2, 0, 0}).x), int(screenOf({0, 0.3f, 0}).y)).r;
  const float b = img.pixel(int(screenOf({2, 0, 0}).x), int(screenOf({0, 0.3f, 0}).y)).r;
  // The face whose front turns to the left catches more of the light.
  const bool aFacesLeft = (turnedA.transform().rotation() * Vec3(0, 0, -1)).x < 0;
  // Which way a positive angle turns is read from the objects' own rotations instead of being
  // assumed. The two must face opposite sides, or comparing their brightness would show nothing.
  ASSERT_NE(aFacesLeft, (turnedB.transform().rotation() * Vec3(0, 0, -1)).x < 0);
  EXPECT_GT(aFacesLeft ? a : b, 0.5f + 0.03f);
  EXPECT_LT(aFacesLeft ? b : a, 0.5f - 0.03f);
}

TEST_F(RenderFixture, LinesHaveTheirWorldWidthAndMoveWithALocalObject) {
  Object& o = engine.scene().createObject("guide");
  o.transform().setPosition({0, -1, 0});
  LineRenderer& line = o.addComponent<LineRenderer>();
  line.worldSpace = false;
  line.points = {{-1.5f, 0, 0}, {0, 0.5f, 0}, {1.5f, 0, 0}};
  line.width = 0.2f;
  line.color = red;
  Image img = drawFrame();
  // The first leg runs from (-1.5, -1) to (0, -0.5) once the object's position is added, so this
  // is its midpoint. The point 0.25 above is about 0.24 from the line, past the half width of 0.1.
  EXPECT_TRUE(pixelIs(img, screenOf({-0.75f, -0.75f, 0}), red, 2)) << "on the first leg";
  const Vec2 off = screenOf({-0.75f, -0.75f + 0.25f, 0});
  EXPECT_TRUE(pixelIs(img, off, skyAt(img, int(off.y)))) << "beyond half the width";

  o.transform().setPosition({0, 2, 0});
  img = drawFrame();
  EXPECT_TRUE(pixelIs(img, screenOf({-0.75f, 2.25f, 0}), red, 2));
}

TEST_F(RenderFixture, OverlaysDrawOverTheWorldInTheOrderAddedUntilRemoved) {
  addShape("piece", MeshShape::Box, {0, 0, 0}, {3, 3, 1}, green);
  const Vec2 mid = screenOf({0, 0, 0});
  // Ten pixels each way stays well inside the green piece, which is over 100 pixels wide. The
  // second overlay covers only the lower right quarter, so one sample sees the first alone and the
  // other sees which is on top.
  const int first = render->addOverlay([&](Canvas& c) { c.fillRect(mid - 10.0f, mid + 10.0f, red); });
  render->addOverlay([&](Canvas& c) { c.fillRect(mid, mid + 10.0f, wallColor); });
  Image img = drawFrame();
  EXPECT_TRUE(pixelIs(img, mid - 5.0f, red));
  EXPECT_TRUE(pixelIs(img, mid + 5.0f, wallColor));
  render->removeOverlay(first);
  img = drawFrame();
  EXPECT_TRUE(pixelIs(img, mid - 5.0f, green));
}

TEST_F(RenderFixture, SceneFilesSetTheRendererFields) {
  // The component types have to be registered before loading, since the loader gets this registry
  // to work from.
  registerRenderComponents(engine.components());
  registerCameraComponents(engine.components());
  // The stream is a temporary, closed at the end of this statement, so the file is complete when
  // the loader opens it.
  std::ofstream(content.path / "pieces.json") << R"({"scene": "Pieces", "objects": [
    {"name": "Gate", "position": [0, 1, 0], "components": [{"type": "MeshRenderer", "fields": {
      "shape": "Capsule", "radius": 0.3, "height": 2.5, "axis": "X", "color": "#B98B5A",
      "outline": "#5E6873", "outlineWidth": 3, "shadow": false}}]},
    {"name": "Off", "components": [{"type": "MeshRenderer", "enabled": false, "fields": {"shape": "Sphere"}}]},
    {"name": "Demo Camera", "position": [50, 0, -47.5], "components": [
      {"type": "Camera", "fields": {"fieldOfView": 15}},
      {"type": "CameraTarget", "fields": {"size": [128, 96], "sky": false, "background": "#00000000"}}]}
  ]})";
  SceneLoader(engine.components(), content.path).loadScene(engine.scene(), "pieces.json");
  MeshRenderer* gate = engine.scene().find("Gate")->getComponent<MeshRenderer>();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->shape, MeshShape::Capsule);
  EXPECT_EQ(gate->axis, Axis::X);
  EXPECT_FLOAT_EQ(gate->height, 2.5f);
  EXPECT_EQ(gate->outlineColor(), rgb(0x5E6873));
  EXPECT_FALSE(engine.scene().find("Off")->getComponent<MeshRenderer>()->enabled());
  CameraTarget* target = engine.scene().find("Demo Camera")->getComponent<CameraTarget>();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->size, Vec2(128, 96));
  EXPECT_FALSE(target->sky);

  const Image img = drawFrame();
  // The capsule reaches 1.25 from its middle along x but only 0.3 across, so a point 1.0 to the
  // side has its colour only if the axis and height were both applied.
  EXPECT_TRUE(pixelIs(img, screenOf({1.0f, 1, 0}), rgb(0xB98B5A), 2)) << "toward one round end, along x";
  // Checked after a frame has run, as the target's picture comes from drawing.
  ASSERT_NE(target->texture(), nullptr);
  EXPECT_EQ(target->texture()->width(), 128);
}

}  // namespace
}  // namespace dw::test
