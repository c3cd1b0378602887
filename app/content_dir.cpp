/*
 * Finds the content folder from the executable's own path; an empty path stands for every failure.
 */
#include "app/content_dir.h"

#include <system_error>

namespace dw {

std::filesystem::path contentBeside(const std::filesystem::path& exe) {
  if (exe.empty()) return {};
  const std::filesystem::path dir = (exe.parent_path() / DW_CONTENT_FROM_BIN).lexically_normal();
  std::error_code ec;
  // With an error code given, an unreadable folder answers false instead of throwing.
  if (!std::filesystem::is_directory(dir / "scenes", ec)) return {};
  return dir;
}

std::filesystem::path ownExecutable() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return {};
  return exe;
}

}  // namespace dw
