/*
 * Picks the data folder from the first source that has a value; an empty override or environment
 * variable counts as not set. With none, it uses driftwake-data under the working folder.
 */
#include "engine/core/data_dir.h"

#include <cstdlib>

namespace dw {

std::filesystem::path dataDir(const std::optional<std::filesystem::path>& override) {
  if (override && !override->empty()) return *override;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "driftwake";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "driftwake";
  return std::filesystem::current_path() / "driftwake-data";
}

}  // namespace dw
