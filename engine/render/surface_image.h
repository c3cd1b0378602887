#pragma once
// For the engine libraries that use SDL (drawing, the interface): an SDL surface of any format copied into
// an RGBA Image. Only they include it: it names an SDL type.

#include <SDL.h>

#include "engine/render/image.h"

namespace dw {

/// The pixels of `surface` as 8-bit RGBA; empty when SDL cannot convert it. The surface stays the caller's.
Image imageFromSurface(SDL_Surface* surface);

}  // namespace dw
