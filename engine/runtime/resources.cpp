/*
 * Turns a resource name into file content in steps: json() parses what text() reads, and text()
 * opens only the path that pathOf() accepts. A failure at any step is logged there and comes back
 * as an empty optional, so a caller sees one log line per miss.
 */
#include "engine/runtime/resources.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace dw {

std::optional<std::filesystem::path> Resources::pathOf(const std::string& name, const std::string& extension) const {
  const std::filesystem::path rel = std::filesystem::path(name + "." + extension).lexically_normal();
  // Normalizing first leaves dot-dot only at the front: "a/../b" becomes "b.json" and passes,
  // "a/../../b" becomes "../b.json" and is refused. An absolute path must be refused too, because
  // joining it to dir_ would drop dir_.
  if (name.empty() || rel.is_absolute() || rel.generic_string().starts_with("..")) {
    log_.write("Resource \"" + name + "\" refused: names stay inside " + dir_.string());
    return std::nullopt;
  }
  return dir_ / rel;
}

std::optional<std::string> Resources::text(const std::string& name, const std::string& extension) const {
  const auto path = pathOf(name, extension);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    log_.write("Resource \"" + name + "\" not found at " + path->string());
    return std::nullopt;
  }
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::optional<nlohmann::json> Resources::json(const std::string& name) const {
  const auto content = text(name, "json");
  if (!content) return std::nullopt;
  try {
    return nlohmann::json::parse(*content);
  } catch (const nlohmann::json::exception& e) {
    log_.write("Resource \"" + name + "\" is not valid JSON: " + e.what());
    return std::nullopt;
  }
}

}  // namespace dw
