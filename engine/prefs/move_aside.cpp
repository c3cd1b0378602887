#include "engine/prefs/move_aside.h"

#include <array>
#include <ctime>
#include <string>

namespace dw::prefs_detail {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> companions = {"-wal", "-shm", "-journal"};

fs::path withSuffix(const fs::path& file, const std::string& suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

std::string localStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  localtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
  return text;
}

bool taken(const fs::path& candidate) {
  std::error_code ignored;
  if (fs::exists(fs::symlink_status(candidate, ignored))) return true;
  for (const char* companion : companions)
    if (fs::exists(fs::symlink_status(withSuffix(candidate, companion), ignored))) return true;
  return false;
}

}  // namespace

fs::path moveAside(const fs::path& file, std::error_code& error) {
  error.clear();
  const fs::path base = withSuffix(file, ".corrupt-" + localStamp());
  fs::path target = base;
  for (int n = 2; taken(target); ++n) {
    if (n > 1000) {
      error = std::make_error_code(std::errc::file_exists);
      return {};
    }
    // A literal plus a temporary string makes g++ 12 warn falsely at -O3 (-Wrestrict): append instead.
    target = withSuffix(base, std::string("-").append(std::to_string(n)));
  }

  fs::rename(file, target, error);
  if (error) return {};
  for (const char* companion : companions) {
    const fs::path from = withSuffix(file, companion);
    std::error_code ignored;
    if (!fs::exists(fs::symlink_status(from, ignored))) continue;
    fs::rename(from, withSuffix(target, companion), error);
    // A journal left next to the fresh file would be replayed into it, so this counts as failure.
    if (error) return {};
  }
  return target;
}

}  // namespace dw::prefs_detail
