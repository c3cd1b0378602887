#pragma once
// Internal to prefs: keeps a damaged preferences file for a later look instead of deleting it.

#include <filesystem>
#include <system_error>

namespace dw::prefs_detail {

/// Renames `file` to "<file>.corrupt-YYYYMMDD-HHMMSS" (local time), adding "-2", "-3", ... when that
/// name is taken so an earlier moved file is never overwritten. Its -wal, -shm and -journal
/// companions move along under the same new name, so a stale journal never meets a fresh file.
/// Returns the new path; on failure sets `error` and returns an empty path.
std::filesystem::path moveAside(const std::filesystem::path& file, std::error_code& error);

}  // namespace dw::prefs_detail
