#pragma once
// Internal to the engine's SDL users: an SDL surface of any format copied into an RGBA Image.

#include <SDL.h>

#include "engine/render/image.h"

namespace dw::detail {

/// The pixels of `surface` as 8-bit RGBA; empty when SDL cannot convert it. The surface stays the caller's.
Image imageFromSurface(SDL_Surface* surface);

}  // namespace dw::detail
