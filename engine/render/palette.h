#pragma once
// The colours of the game's paper-craft look (docs/drawing.md), for defaults and effects.

#include <cstdint>

#include "engine/core/math.h"

namespace dw {

/// A colour from 0xRRGGBB as files write it ("#RRGGBB"), with an opacity 0..1.
constexpr Color rgb(std::uint32_t hex, float alpha = 1) {
  return {float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f, float(hex & 255) / 255.0f, alpha};
}

namespace palette {
inline constexpr Color skyTop = rgb(0xCFE8F5);
inline constexpr Color skyBottom = rgb(0xF4EBDD);
inline constexpr Color water = rgb(0x4AA8E0);
inline constexpr Color waterRim = rgb(0x8FD0F5);
/// Frozen water (ice water, a flow frozen at the clear) and its still surface.
inline constexpr Color frozenWater = rgb(0x7EBFE3);
inline constexpr Color frozenSurface = rgb(0xCDEFFF);
inline constexpr Color fireCore = rgb(0xFFB23F);
inline constexpr Color fireGlow = rgb(0xFF6A2B);
inline constexpr Color smoke = rgb(0xB9B9B9, 0.5f);
/// What a sprite whose image is missing shows instead: plain folded-paper grey.
inline constexpr Color missingImage = rgb(0xC9C2B5);
}  // namespace palette

}  // namespace dw
