#pragma once
// A picture on a flat card in the world, facing along the object's local -z (toward a stage camera).

#include <string>

#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/tween/tintable.h"

namespace dw {

/// Draws `image` over `size` local units centred on the object, upright along local +y, with the object's
/// world position, rotation and scale. A missing picture is logged once and drawn as a flat
/// folded-paper-grey card (times `color`).
class SpriteRenderer : public Drawable, public Tintable {
 public:
  std::string image;  ///< picture name in content/images: "boat" or "boat.png"
  Color color;        ///< multiplies the picture; white shows it as it is
  Vec2 size{1, 1};    ///< width and height in local units
  bool flipX = false; ///< mirror left to right

  /// The colour multiplier (what a colour tween changes).
  Color tint() const override { return color; }
  void setTint(const Color& c) override { color = c; }

  static void describe(TypeBuilder<SpriteRenderer>& t);

 protected:
  void draw(View& view) override;
};

}  // namespace dw
