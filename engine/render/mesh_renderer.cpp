/*
 * Draws simple solids as flat paper cut-outs. Box, sphere and capsule are each reduced to a screen
 * outline, which is then styled and drawn from the stamp cache or, failing that, directly on the
 * canvas. Free meshes take their own path, with shaded triangles sorted by depth and a line around
 * the rim. Spheres marked as liquid can instead be gathered as drops for the liquid pass, which
 * must have begun its view before they are added and draws them later.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>
#include <array>
#include <map>

#include "engine/render/canvas.h"
#include "engine/render/liquid_pass.h"
#include "engine/render/palette.h"
#include "engine/render/paper_shape.h"
#include "engine/render/polygon.h"
#include "engine/render/shading.h"
#include "engine/render/stamp_cache.h"
#include "engine/render/view.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

namespace dw {

namespace {

constexpr float bevelPixels = 4;         // reference pixels of the lit edge
constexpr float shadowOffsetPixels = 3;  // reference pixels

// The length of a matrix column is the world scale along that local axis.
float axisScale(const Mat4& m, int axis) { return glm::length(Vec3(m[axis])); }

Vec3 axisVector(Axis a) {
  switch (a) {
    case Axis::X: return {1, 0, 0};
    case Axis::Z: return {0, 0, 1};
    case Axis::Y: break;
  }
  return {0, 1, 0};
}

bool touchesView(const View& view, std::span<const Vec2> pts) {
  Vec2 lo(INFINITY), hi(-INFINITY);
  for (const Vec2& p : pts) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  return view.touches(lo, hi);
}

}  // namespace

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& t) {
  t.field("shape", &MeshRenderer::shape);
  t.field("size", &MeshRenderer::size);
  t.field("radius", &MeshRenderer::radius);
  t.field("height", &MeshRenderer::height);
  t.field("axis", &MeshRenderer::axis);
  t.field("vertices", &MeshRenderer::vertices);
  t.field("triangles", &MeshRenderer::triangles);
  t.field("color", &MeshRenderer::color);
  t.field("outline", &MeshRenderer::outline);
  t.field("outlineWidth", &MeshRenderer::outlineWidth);
  t.field("cornerRadius", &MeshRenderer::cornerRadius);
  t.field("shadow", &MeshRenderer::shadow);
  t.field("liquid", &MeshRenderer::liquid);
  t.field("frozen", &MeshRenderer::frozen);
}

// True means the piece counts as liquid in this view, even when nothing was added because it is
// hidden, tiny or out of view. False means it is not liquid here.
bool MeshRenderer::gatherLiquid(View& view) {
  if (!liquid || shape != MeshShape::Sphere || !view.liquid()) return false;
  // Water casts no shadow, so the shadows-only look leaves it out altogether.
  if (view.shadowsOnly()) return true;
  const Mat4 m = object().transform().worldMatrix();
  const Vec3 s = view.toScreen(Vec3(m[3]));
  if (!view.inFront(s.z)) return true;
  const float scale = std::max({axisScale(m, 0), axisScale(m, 1), axisScale(m, 2)});
  const float r = radius * scale * view.pixelsPerUnit(s.z);
  // A drop outside the view can still shape the visible body, so the test uses the blob's reach: a
  // 10 pixel drop counts up to 25 pixels away.
  const float reach = r * LiquidPass::reachPerRadius;
  if (r < 0.25f || !view.touches(Vec2(s.x, s.y) - reach, Vec2(s.x, s.y) + reach)) return true;
  LiquidLook look;
  if (frozen) {
    // Frozen drops share one hue but keep their own alpha, and since drops merge only when their
    // looks are equal, differing alphas form separate bodies.
    look.fill = Color(palette::frozenWater.r, palette::frozenWater.g, palette::frozenWater.b, color.a);
    look.surface = palette::frozenSurface;
    look.still = true;
  } else {
    look.fill = color;
    look.surface = outlineColor();
  }
  view.liquid()->add({s.x, s.y}, r, look);
  return true;
}

// An outline with zero alpha means none was chosen, so a darker shade of the fill is used.
Color MeshRenderer::outlineColor() const { return outline.a > 0 ? outline : darker(color, 0.3f); }

void MeshRenderer::draw(View& view) {
  const Mat4 m = object().transform().worldMatrix();
  // The shadows-only look draws what casts a shadow in the normal look, and nothing else.
  if (view.shadowsOnly() && (!shadow || shape == MeshShape::Mesh)) return;
  if (shape == MeshShape::Mesh) {
    drawMesh(view, m);
    return;
  }
  std::vector<Vec2> outlinePts;
  switch (shape) {
    case MeshShape::Box: {
      std::vector<Vec2> corners;
      corners.reserve(8);
      const Vec3 h = size * 0.5f;
      for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the sign on each axis: i = 5 gives +x, -y, +z.
        const Vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        const Vec3 s = view.toScreen(Vec3(m * Vec4(local, 1)));
        if (!view.inFront(s.z)) return;
        corners.emplace_back(s.x, s.y);
      }
      // The hull of the eight projected corners is the box's silhouette from any angle. Fewer than
      // three hull points leave no area to fill.
      const std::vector<Vec2> hull = convexHull(std::move(corners));
      if (hull.size() < 3) return;
      outlinePts = roundCorners(hull, view.px(cornerRadius));
      break;
    }
    case MeshShape::Sphere: {
      const Vec3 centre(m[3]);
      const Vec3 s = view.toScreen(centre);
      if (!view.inFront(s.z)) return;
      // A sphere stays a circle under uneven scale, sized by the largest axis: radius 0.5 with
      // scale (1, 2, 1) is drawn with radius 1.
      const float scale = std::max({axisScale(m, 0), axisScale(m, 1), axisScale(m, 2)});
      const float r = radius * scale * view.pixelsPerUnit(s.z);
      if (r < 0.25f || !view.touches(Vec2(s.x, s.y) - r, Vec2(s.x, s.y) + r)) return;
      const PaperStyle style = paperStyle(view);
      // The shadows-only look skips the disc stamp because its outline still has to be shifted
      // below.
      if (!view.shadowsOnly() && view.stamps().drawDisc({s.x, s.y}, r, style)) return;
      appendCircle(outlinePts, {s.x, s.y}, r);
      break;
    }
    case MeshShape::Capsule: {
      const Vec3 dir = axisVector(axis);
      const int ai = axis == Axis::X ? 0 : axis == Axis::Y ? 1 : 2;
      float across = 0;
      // Thickness takes the larger scale of the two axes across the capsule; the scale along it
      // affects only the length.
      for (int i = 0; i < 3; ++i)
        if (i != ai) across = std::max(across, axisScale(m, i));
      const float r = radius * across;
      // The straight middle is what is left of the length once both round ends are taken off.
      const float half = std::max(0.0f, height * axisScale(m, ai) * 0.5f - r);
      const Vec3 centre(m[3]);
      // With w = 0 the translation drops out. Normalizing removes the scale, which half already
      // includes.
      const Vec3 along = glm::normalize(Vec3(m * Vec4(dir, 0)));
      const Vec3 a = view.toScreen(centre - along * half), b = view.toScreen(centre + along * half);
      if (!view.inFront(a.z) || !view.inFront(b.z)) return;
      const float rpx = r * view.pixelsPerUnit((a.z + b.z) * 0.5f);
      if (rpx < 0.25f) return;
      appendStadium(outlinePts, {a.x, a.y}, {b.x, b.y}, rpx);
      break;
    }
    case MeshShape::Mesh: break;
  }
  if (outlinePts.size() < 3) return;
  if (view.shadowsOnly()) {
    const Vec2 shift = paperShadowShift(view.px(shadowOffsetPixels));
    for (Vec2& p : outlinePts) p += shift;
  }
  // Tested after the shift, since a shadow can be in view when its piece is not.
  if (!touchesView(view, outlinePts)) return;
  const PaperStyle style = paperStyle(view);
  if (!view.stamps().drawPiece(outlinePts, style)) drawPaperShape(view.canvas(), outlinePts, style);
}

PaperStyle MeshRenderer::paperStyle(const View& view) const {
  PaperStyle style;
  if (view.shadowsOnly()) {
    // The piece's shadow alone: a flat silhouette, no outline, lit edge or shadow of its own.
    style.fill = shadowOnlyColor(color.a);
    style.outline = style.fill;
    style.outlineWidth = 0;
    return style;
  }
  style.fill = color;
  style.outline = outlineColor();
  style.outlineWidth = view.px(outlineWidth);
  style.bevel = view.px(bevelPixels);
  style.shadowOffset = shadow ? view.px(shadowOffsetPixels) : 0;
  return style;
}

// Draws the fill first and the rim over it. One vertex that is not in front of the camera drops
// the whole mesh, even if no triangle uses it.
void MeshRenderer::drawMesh(View& view, const Mat4& m) {
  const int n = int(vertices.size());
  if (n < 3 || triangles.size() < 3) return;
  std::vector<Vec3> world(n), screen(n);
  for (int i = 0; i < n; ++i) {
    world[i] = Vec3(m * Vec4(vertices[i], 1));
    screen[i] = view.toScreen(world[i]);
    if (!view.inFront(screen[i].z)) return;
  }
  struct Face {
    float depth;
    std::array<int, 3> v;
    Color color;
  };
  std::vector<Face> faces;
  faces.reserve(triangles.size() / 3);
  std::map<std::pair<int, int>, int> edgeUses;
  // One or two leftover indices at the end are ignored.
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const std::array<int, 3> v{triangles[t], triangles[t + 1], triangles[t + 2]};
    // Triangles with a bad index or no area are skipped before their edges are counted, so an edge
    // shared with one becomes rim for its neighbour.
    if (std::any_of(v.begin(), v.end(), [n](int i) { return i < 0 || i >= n; })) continue;
    const Vec3 normal = glm::cross(world[v[1]] - world[v[0]], world[v[2]] - world[v[0]]);
    const float len = glm::length(normal);
    if (len < 1e-9f) continue;
    const Color c = shadeFace(color, view.directionToCamera(normal / len));
    faces.push_back({(screen[v[0]].z + screen[v[1]].z + screen[v[2]].z) / 3, v, c});
    for (int e = 0; e < 3; ++e) {
      const int a = v[e], b = v[(e + 1) % 3];
      // Ordering the two indices makes an edge the same key from either side: triangles 0 1 2 and
      // 2 1 3 both count (1, 2), which ends at 2 and gets no line.
      ++edgeUses[{std::min(a, b), std::max(a, b)}];
    }
  }
  // Painter's order inside the mesh too, so a folded shape covers itself correctly.
  std::stable_sort(faces.begin(), faces.end(), [](const Face& a, const Face& b) { return a.depth > b.depth; });
  std::vector<CanvasVertex> verts;
  std::vector<int> idx;
  verts.reserve(faces.size() * 3);
  idx.reserve(faces.size() * 3);
  for (const Face& f : faces)
    for (int i : f.v) {
      // Vertices are repeated for each face because every face has its own flat colour.
      idx.push_back(int(verts.size()));
      verts.push_back({{screen[i].x, screen[i].y}, f.color, {}});
    }
  view.canvas().mesh(verts, idx);
  // An edge that only one triangle uses is on the rim of the shape.
  const float width = view.px(outlineWidth);
  if (width <= 0) return;
  const Color oc = outlineColor();
  for (const auto& [edge, uses] : edgeUses) {
    if (uses != 1) continue;
    const Vec2 pts[2] = {{screen[edge.first].x, screen[edge.first].y}, {screen[edge.second].x, screen[edge.second].y}};
    view.canvas().polyline(pts, width, oc, false, true);
  }
}

}  // namespace dw
