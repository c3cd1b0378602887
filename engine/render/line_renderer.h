#pragma once
// A line of some width through points in the world (guide lines, fold lines, strings).

#include <vector>

#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/tween/tintable.h"

namespace dw {

/// Drawn flat toward the camera, with mitred joints and round ends.
class LineRenderer : public Drawable, public Tintable {
 public:
  std::vector<Vec3> points;  ///< the line's points, in order
  bool worldSpace = true;    ///< points are world positions; false: local to the object (moved, turned, scaled with it)
  float width = 0.1f;        ///< thickness in world units
  Color color;               ///< white by default
  bool loop = false;         ///< joins the last point back to the first

  /// The line colour (what a colour tween changes).
  Color tint() const override { return color; }
  void setTint(const Color& c) override { color = c; }
  /// The middle of the points' bounds, in the world.
  Vec3 sortPoint() const override;

  static void describe(TypeBuilder<LineRenderer>& t);

 protected:
  void draw(View& view) override;

 private:
  Vec3 worldPoint(const Mat4& m, const Vec3& p) const;
};

}  // namespace dw
