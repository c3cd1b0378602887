#pragma once
// The interface's paper card: a rounded rectangle with a soft shadow to the lower right.

#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect.h"

namespace dw {
class Canvas;
class Texture;
struct FlatLayer;
}  // namespace dw

namespace dw::ui::detail {

/// The outline of `r` with corners rounded by `radius` pixels, wound as the canvas wants it.
std::vector<Vec2> roundedOutline(const Rect& r, float radius);
/// A soft shadow under a card `r`, falling `depth` pixels down (and a little right), as dark as a card
/// of opacity `opacity` casts.
void drawCardShadow(Canvas& canvas, const Rect& r, float radius, float depth, float opacity);
/// The fills drawCardShadow draws, appended to `layers` in its order.
void appendCardShadow(std::vector<FlatLayer>& layers, const Rect& r, float radius, float depth, float opacity);
/// The fill Image draws for a flat card `r` (its corners rounded by `radius` when over a quarter pixel).
void appendCardFill(std::vector<FlatLayer>& layers, const Rect& r, float radius, const Color& c);
/// `texture` over `r` with rounded corners, multiplied by `tint`; `uv` as Canvas::image takes it.
void drawRoundedTexture(Canvas& canvas, const Texture& texture, const Rect& r, float radius, const Color& tint,
                        const Vec4& uv);

}  // namespace dw::ui::detail
