#pragma once
// Where interface elements sit on the screen: the root of an interface tree sets a reference size and
// the scale to the window; each object's Layout places its rectangle inside its parent's. See
// docs/interface.md.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/ui/rect.h"

namespace dw::ui {

/// Makes its object the top of an interface tree covering the whole screen. Everything below it is laid
/// out in reference pixels, scaled so that the reference size fits the screen:
/// scale = min(screen width / reference width, screen height / reference height) * scaleFactor.
class InterfaceRoot : public Component {
 public:
  Vec2 referenceSize{540, 960};  ///< the screen the interface is designed for, in reference pixels
  float scaleFactor = 1;         ///< extra scale on top of the fit (a splash shrinks it on very tall screens)
  int order = 0;                 ///< trees draw by increasing order, then in scene order; higher is on top

  /// Screen pixels per reference pixel on a screen of `screen` pixels.
  float scaleFor(const Vec2& screen) const;

  static void describe(TypeBuilder<InterfaceRoot>& t);

 protected:
  // The interface keeps a list of the live roots, so it never searches the scene for them.
  void onEnabled() override;
  void onDisabled() override;
};

/// The rectangle of an interface object inside its parent's (an object without one fills its parent's).
/// Anchors are fractions of the parent rectangle, (0, 0) its top left and (1, 1) its bottom right;
/// `size` is added to the span between the two anchors and `position` moves the pivot away from its
/// anchor point, both in reference pixels. With both anchors at one point, `size` is the size; with
/// anchors (0, 0) and (1, 1) and size (0, 0) the object fills its parent.
class Layout : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};  ///< where the top left follows, in fractions of the parent
  Vec2 anchorMax{0.5f, 0.5f};  ///< where the bottom right follows
  Vec2 pivot{0.5f, 0.5f};      ///< the point of this rectangle that `position` places, in its own fractions
  Vec2 position{0, 0};         ///< pivot offset from its anchor point, reference pixels, y down
  Vec2 size{100, 100};         ///< added to the anchor span, reference pixels

  /// The rectangle inside `parent` (pixels) at `scale` pixels per reference pixel.
  Rect place(const Rect& parent, float scale) const;
  /// Where the interface last laid this object out, in screen pixels (empty before the first pass).
  const Rect& screenRect() const { return screenRect_; }

  static void describe(TypeBuilder<Layout>& t);

 private:
  friend class Interface;
  Rect screenRect_;
};

}  // namespace dw::ui
