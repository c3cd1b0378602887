#pragma once
// Copies of pixels painted in memory that blend only where they must: the software renderer copies an
// opaque run of pixels several times faster unblended than it blends the same run, and a painted piece
// or a body of water is opaque over most of its area.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/math.h"

namespace dw {

class Canvas;
class Texture;

/// Rows y0..y1 (exclusive) of a pixel buffer; their columns x0..x1 (exclusive) are opaque in every row,
/// or x0 == x1 when no run worth copying apart is.
struct OpaqueBand {
  int y0 = 0, y1 = 0;
  int x0 = 0, x1 = 0;
};

/// Groups the rows of `argb` (0xAARRGGBB, `width` x `height`, rows `stride` pixels apart) into bands of
/// rows whose widest opaque runs line up, replacing what `bands` held. Bands cover every row, in order.
void findOpaqueBands(const std::uint32_t* argb, int width, int height, int stride, std::vector<OpaqueBand>& bands);

/// Copies the part (0, 0) to (`width`, `height`) of `texture`, whose pixels `bands` describe, to whole
/// pixels at `at` of the canvas's target: opaque runs unblended, the rest blended. Looks exactly as one
/// blended copy of the whole part.
void copyBanded(Canvas& canvas, const Texture& texture, const Vec2& at, int width, int height,
                std::span<const OpaqueBand> bands);

}  // namespace dw
