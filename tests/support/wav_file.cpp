/*
 * Writes a WAV header and then its samples in one pass, so the sizes are worked out before
 * anything is written.
 */
#include "tests/support/wav_file.h"

#include <cmath>
#include <cstdint>
#include <fstream>

namespace dw::test {

void writeWav(const std::filesystem::path& file, double seconds, int rate, int amplitude) {
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
  // A part frame is cut off: 0.5 s at 22050 gives 11025 frames, 22050 bytes.
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t dataBytes = frames * 2;
  const auto r = static_cast<std::uint32_t>(rate);
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The 36 is 4 for "WAVE", 24 for the format chunk and 8 for the data chunk's header.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(r);
  u32(r * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (std::uint32_t i = 0; i < frames; ++i)
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(amplitude * std::sin(i * 0.1))));
}

}  // namespace dw::test
