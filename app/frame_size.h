#pragma once
// The "--size WxH" option: the frame's pixels, headless or at the window's start.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <utility>

namespace dw {

/// Each side of a frame, in pixels.
inline constexpr int frameSideMin = 16, frameSideMax = 8192;

/// Reads "540x960": width and height within the sides' bounds; nothing otherwise.
std::optional<std::pair<int, int>> parseFrameSize(const std::string& text);

/// The option's check: "expected a size WxH with sides from 16 to 8192 pixels, found \"big\"".
CLI::Validator frameSize();

}  // namespace dw
