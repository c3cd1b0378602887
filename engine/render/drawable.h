#pragma once
// The base of every component the render system draws in the world.

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace dw {

class View;

/// Drawn by each camera, farthest first, while live. Game code may derive its own drawables; the built-in
/// ones are MeshRenderer, SpriteRenderer, LineRenderer and Effect.
class Drawable : public Component {
 public:
  /// The world point whose distance from the camera orders drawing; the object's position by default.
  /// Drawables at the same distance are drawn in scene order, so later ones cover earlier ones.
  virtual Vec3 sortPoint() const;

 protected:
  friend class RenderSystem;
  /// Draws into view.canvas() in pixels of the view's target.
  virtual void draw(View& view) = 0;
  /// Hands the piece to the view's liquid pass instead of drawing it (true), before anything is drawn;
  /// the body of liquid is then drawn where the first such piece comes in the order.
  virtual bool gatherLiquid(View& view);
};

}  // namespace dw
