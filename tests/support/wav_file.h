#pragma once
// Sound clips for tests: a mono 16-bit WAV of a quiet tone, written where a test's content folder wants it.

#include <filesystem>

namespace dw::test {

/// Writes `seconds` of a sine tone of peak `amplitude` (0: silence) at `rate` frames per second to `file`,
/// making its folder first.
void writeWav(const std::filesystem::path& file, double seconds, int rate = 22050, int amplitude = 800);

}  // namespace dw::test
