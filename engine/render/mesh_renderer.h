#pragma once
// A solid piece drawn from a simple shape (box, sphere, capsule) or a small mesh, as a paper card.

#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/scenefile/enum_names.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/tween/tintable.h"

namespace dw {

struct PaperStyle;

/// What a MeshRenderer draws, in its object's local space.
enum class MeshShape {
  Box,      ///< `size`, centred on the object
  Sphere,   ///< `radius`: a circle on screen
  Capsule,  ///< `radius` and `height` along `axis`: a stadium on screen
  Mesh,     ///< `vertices` and `triangles`
};

/// A local axis.
enum class Axis { X, Y, Z };

template <>
struct EnumNames<MeshShape> {
  static constexpr EnumName<MeshShape> values[] = {
      {"Box", MeshShape::Box}, {"Sphere", MeshShape::Sphere}, {"Capsule", MeshShape::Capsule}, {"Mesh", MeshShape::Mesh}};
};
template <>
struct EnumNames<Axis> {
  static constexpr EnumName<Axis> values[] = {{"X", Axis::X}, {"Y", Axis::Y}, {"Z", Axis::Z}};
};

/// Projected through the camera with the object's world position, rotation and scale. Boxes, spheres and
/// capsules are drawn as their outline on screen, filled flat with `color`, with a soft shadow, a lit
/// upper-left edge and a thin outline; mesh triangles are each shaded by how they face the light.
class MeshRenderer : public Drawable, public Tintable {
 public:
  MeshShape shape = MeshShape::Box;  ///< which shape
  Vec3 size{1, 1, 1};                ///< box: edge lengths, local units
  float radius = 0.5f;               ///< sphere and capsule radius, local units
  float height = 2;                  ///< capsule: length from end to end, round ends included
  Axis axis = Axis::Y;               ///< capsule: the local axis it lies along
  std::vector<Vec3> vertices;        ///< mesh: corner positions, local units
  std::vector<int> triangles;        ///< mesh: three indices into `vertices` per triangle
  Color color;                       ///< fill colour, white by default
  Color outline{0, 0, 0, 0};         ///< outline colour; fully transparent (the default) means a darker shade of `color`
  float outlineWidth = 2;            ///< outline width in pixels of a 960-pixel-high view; 0 for none
  float cornerRadius = 6;            ///< box corners' rounding in pixels of a 960-pixel-high view
  bool shadow = true;                ///< box, sphere, capsule: a soft shadow to the lower right
  /// Sphere only: drawn as part of one body of liquid with the other liquid spheres of its colours, in
  /// `color` with `outline` as the line along its surface (water drops).
  bool liquid = false;
  /// Liquid only: frozen water, drawn in the frozen palette with a surface that no longer ripples.
  bool frozen = false;

  /// The fill colour (what a colour tween changes).
  Color tint() const override { return color; }
  void setTint(const Color& c) override { color = c; }
  /// The outline colour actually drawn.
  Color outlineColor() const;

  static void describe(TypeBuilder<MeshRenderer>& t);

 protected:
  void draw(View& view) override;
  bool gatherLiquid(View& view) override;

 private:
  void drawMesh(View& view, const Mat4& world);
  PaperStyle paperStyle(const View& view) const;
};

}  // namespace dw
