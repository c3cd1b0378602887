#pragma once
// driftwake sheet: one picture with a thumbnail of every stage, each as it looks a moment after it starts
// with no input, for looking at all the stages at once.

#include <filesystem>
#include <iosfwd>

#include "app/stage_range.h"

namespace dw {

/// What `driftwake sheet` draws.
struct SheetOptions {
  std::filesystem::path content;  ///< the content folder the stages come from
  std::filesystem::path out;      ///< the PNG written
  double at = 0.5;                ///< seconds of game time after the stage starts at which it is pictured
  StageRange stages;              ///< stage indices pictured; those without a stage file are left out
  int jobs = 1;                   ///< child runs at a time
};

/// Stages across one row of the sheet.
constexpr int sheetColumns = 10;
/// Thumbnail width in pixels (a fifth of the 540-pixel frame); the height keeps the frame's shape.
constexpr int sheetThumbWidth = 108;
/// Pixels between thumbnails and around the edge.
constexpr int sheetGap = 4;

/// Renders each stage in a headless child run, writes the sheet and prints one line naming it to `out`.
/// Returns 0, or 1 when the sheet could not be written or a stage could not be pictured (its tile then
/// shows only its index).
int runSheet(const SheetOptions& options, std::ostream& out);

}  // namespace dw
