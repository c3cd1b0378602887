/*
 * Parses a WxH text into two bounded sides and wraps that same parse as a command-line check, so a
 * text the check accepts is one the later reading accepts too.
 */
#include "app/frame_size.h"

#include <charconv>

namespace dw {

std::optional<std::pair<int, int>> parseFrameSize(const std::string& text) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) return std::nullopt;
  auto side = [](const char* from, const char* to) -> std::optional<int> {
    int v = 0;
    const auto [stop, error] = std::from_chars(from, to, v);
    // from_chars stops at the first foreign character, so stop != to refuses "540x960px" and the
    // second x of "5x4x3"; "540x" fails as an empty side.
    if (from == to || error != std::errc() || stop != to || v < frameSideMin || v > frameSideMax) return std::nullopt;
    return v;
  };
  const auto w = side(text.data(), text.data() + x), h = side(text.data() + x + 1, text.data() + text.size());
  if (!w || !h) return std::nullopt;
  return std::pair{*w, *h};
}

CLI::Validator frameSize() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (parseFrameSize(text)) return {};
        return "expected a size WxH with sides from " + std::to_string(frameSideMin) + " to " +
               std::to_string(frameSideMax) + " pixels, found \"" + text + "\"";
      },
      "WxH");
}

}  // namespace dw
