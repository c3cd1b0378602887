#include "app/output_files.h"

#include <unistd.h>

#include <system_error>

namespace dw {

std::string whyNotWritable(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (!fs::is_directory(folder, ec)) return "its folder " + folder.string() + " cannot be made";
  if (fs::is_directory(file, ec)) return "it is a folder";
  // An existing file must take writing; a new one needs a folder that takes new files.
  const bool exists = fs::exists(file, ec);
  if (::access(exists ? file.c_str() : folder.c_str(), W_OK) != 0)
    return exists ? "the file cannot be written (no permission)" : "its folder " + folder.string() + " takes no new files";
  return {};
}

}  // namespace dw
