#pragma once
// Resource assets by name: small data files under content/resources/ that code asks for by name.

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/core/log.h"

namespace dw {

/// Looks resources up in <content>/resources/. A name is a file name without its extension, in that
/// folder or below it ("VideoList" is resources/VideoList.json); names that would leave the folder are
/// refused.
class Resources {
 public:
  /// Misses are told to `log`, which must outlive this.
  Resources(std::filesystem::path contentDir, Log& log) : dir_(std::move(contentDir) / "resources"), log_(log) {}

  /// The text of resources/<name>.<extension>, or none (with one log line) when it cannot be read.
  std::optional<std::string> text(const std::string& name, const std::string& extension = "txt") const;
  /// The parsed resources/<name>.json, or none (with one log line naming the file and the fault).
  std::optional<nlohmann::json> json(const std::string& name) const;
  /// The log misses go to.
  Log& log() const { return log_; }

 private:
  std::optional<std::filesystem::path> pathOf(const std::string& name, const std::string& extension) const;
  std::filesystem::path dir_;
  Log& log_;
};

}  // namespace dw
