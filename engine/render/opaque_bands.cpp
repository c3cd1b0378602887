/*
 * Splits a pixel buffer into bands of rows that share one wide opaque run, then copies each band
 * as up to three rectangles: a blended left edge, an unblended core and a blended right edge. The
 * bands are plain row and column ranges, so they hold only as long as the pixels they were found
 * in stay unchanged.
 */
#include "engine/render/opaque_bands.h"

#include <algorithm>
#include <array>

#include "engine/render/canvas.h"
#include "engine/render/texture.h"

namespace dw {

namespace {

// Narrower runs, or fewer rows, save less than the extra copies cost.
constexpr int minRun = 24;
constexpr int minRows = 4;

struct Run {
  int x0 = 0, x1 = 0;
  int width() const { return x1 - x0; }
};

// Returns an empty run when no pixel has alpha 255; of equally wide runs the leftmost wins.
Run widestOpaqueRun(const std::uint32_t* row, int width) {
  Run best;
  for (int x = 0; x < width;) {
    if ((row[x] >> 24) != 255) {
      ++x;
      continue;
    }
    const int start = x;
    while (x < width && (row[x] >> 24) == 255) ++x;
    if (x - start > best.width()) best = {start, x};
  }
  return best;
}

}  // namespace

void findOpaqueBands(const std::uint32_t* argb, int width, int height, int stride, std::vector<OpaqueBand>& bands) {
  bands.clear();
  auto blendedRows = [&](int y0, int y1) {
    if (y1 <= y0) return;
    // Extends the previous band if it is blended too and ends at y0, so neighbouring blended rows
    // become one copy.
    if (!bands.empty() && bands.back().x0 == bands.back().x1 && bands.back().y1 == y0)
      bands.back().y1 = y1;
    else
      bands.push_back({y0, y1, 0, 0});
  };
  int y = 0;
  while (y < height) {
    Run core = widestOpaqueRun(argb + std::size_t(y) * std::size_t(stride), width);
    if (core.width() < minRun) {
      blendedRows(y, y + 1);
      ++y;
      continue;
    }
    // A band goes on while the rows' runs overlap nearly as wide as each of them is.
    int end = y + 1;
    while (end < height) {
      const Run next = widestOpaqueRun(argb + std::size_t(end) * std::size_t(stride), width);
      const Run both{std::max(core.x0, next.x0), std::min(core.x1, next.x1)};
      // The core only narrows as rows join. From 100..200, a row of 110..210 leaves 110..200 (90
      // of 100, kept); then 130..230 would leave 70 of 90, under four fifths, and ends the band.
      if (both.width() < minRun || both.width() * 5 < core.width() * 4 || both.width() * 5 < next.width() * 4) break;
      core = both;
      ++end;
    }
    if (end - y < minRows)
      blendedRows(y, end);
    else
      bands.push_back({y, end, core.x0, core.x1});
    // The row that ended this band starts the next search.
    y = end;
  }
}

void copyBanded(Canvas& canvas, const Texture& texture, const Vec2& at, int width, int height,
                std::span<const OpaqueBand> bands) {
  const Vec2 side = texture.size();
  auto part = [&](int x0, int y0, int x1, int y1, bool opaque) {
    if (x1 <= x0 || y1 <= y0) return;
    const Vec2 a = at + Vec2(float(x0), float(y0)), b = at + Vec2(float(x1), float(y1));
    const std::array<Vec2, 4> corners{a, Vec2(b.x, a.y), b, Vec2(a.x, b.y)};
    const Vec4 uv{float(x0) / side.x, float(y0) / side.y, float(x1) / side.x, float(y1) / side.y};
    if (opaque)
      canvas.imageUnblended(texture, corners, uv);
    else
      canvas.image(texture, corners, {}, uv);
  };
  for (const OpaqueBand& b : bands) {
    // Rows are clamped here but columns are not, so x1 must not exceed `width`.
    const int y0 = std::max(0, b.y0), y1 = std::min(height, b.y1);
    if (b.x1 <= b.x0) {
      part(0, y0, width, y1, false);
      continue;
    }
    part(0, y0, b.x0, y1, false);
    part(b.x0, y0, b.x1, y1, true);
    part(b.x1, y0, width, y1, false);
  }
}

}  // namespace dw
