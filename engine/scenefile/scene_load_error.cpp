/*
 * Joins file, place and detail into the one-line text that the exception carries.
 */
#include "engine/scenefile/scene_load_error.h"

namespace dw {

namespace {
std::string line(const std::string& file, const std::string& pointer, const std::string& detail) {
  std::string out = file;
  if (!pointer.empty()) out += " at " + pointer;
  out += ": " + detail;
  // One line, whatever a codec put into its message.
  for (char& c : out)
    if (c == '\n' || c == '\r') c = ' ';
  return out;
}
}  // namespace

// The base is initialised before the members, so line reads the strings before they are moved
// from.
SceneLoadError::SceneLoadError(std::string file, std::string pointer, std::string detail)
    : std::runtime_error(line(file, pointer, detail)),
      file_(std::move(file)),
      pointer_(std::move(pointer)),
      detail_(std::move(detail)) {}

}  // namespace dw
