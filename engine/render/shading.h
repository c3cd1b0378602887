#pragma once
// The soft light from the upper left that every shape is lit by, and the colour arithmetic it needs.

#include "engine/core/math.h"

namespace dw {

/// `c` with its opacity multiplied by `alpha`.
Color withAlpha(const Color& c, float alpha);
/// `c` moved toward black by `amount` 0..1 (0.3: the default outline of a fill).
Color darker(const Color& c, float amount);
/// `c` moved toward white by `amount` 0..1.
Color lighter(const Color& c, float amount);
/// Channel by channel product (a tint on a colour).
Color multiply(const Color& a, const Color& b);

/// Direction toward the light on screen (pixels, y down): up and to the left, unit length.
Vec2 screenLightDirection();
/// How much an edge whose outward normal on screen is `normal` (unit) faces the light: -1 (away) to 1.
float edgeFacing(const Vec2& normal);

/// The colour of a flat face of colour `base` whose unit normal in camera space (+z forward) is `normal`:
/// a face looking straight at the camera keeps `base`; turned toward the upper left it gets lighter,
/// turned away darker. Faces are lit from both sides.
Color shadeFace(const Color& base, const Vec3& normal);

}  // namespace dw
