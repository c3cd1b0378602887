/*
 * Turns the text of a stage option into a checked range, and a stage index into its two-digit file
 * stem.
 */
#include "app/stage_range.h"

#include <charconv>

namespace dw {
namespace {

std::optional<int> number(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [at, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be used up, so "7x" is refused, as is the empty half of "3-".
  if (text.empty() || ec != std::errc() || at != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<StageRange> parseStageRange(const std::string& text, int highest) {
  const auto dash = text.find('-');
  const auto first = number(text.substr(0, dash));
  const auto last = dash == std::string::npos ? first : number(text.substr(dash + 1));
  if (!first || !last || *first < 0 || *first > *last || *last > highest) return std::nullopt;
  return StageRange{*first, *last};
}

std::string stageFileStem(int index) {
  return std::string(index < 10 ? "stage0" : "stage") + std::to_string(index);
}

}  // namespace dw
