#pragma once
// The stage tools' "--stages A-B" option: which stage indices a run covers.

#include <optional>
#include <string>

namespace dw {

/// Stage indices from `first` to `last`, both included.
struct StageRange {
  int first = 0;
  int last = 0;
};

/// Reads "A-B" or "A" with 0 <= A <= B <= `highest`; nothing when the text is not such a range.
std::optional<StageRange> parseStageRange(const std::string& text, int highest);

/// The file name of a stage index under the content's stages folder: 7 -> "stage07".
std::string stageFileStem(int index);

}  // namespace dw
