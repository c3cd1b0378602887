#pragma once
// Files a run will write (its trace, its screenshots) are checked before it starts, so a path that cannot
// be written stops the run at once instead of failing quietly minutes later.

#include <filesystem>
#include <string>

namespace dw {

/// Makes the file's folder if it is missing, then says why the file could not be written: empty when it
/// can be, else a short reason ("its folder /x cannot be made", "it is a folder", "no permission").
std::string whyNotWritable(const std::filesystem::path& file);

}  // namespace dw
