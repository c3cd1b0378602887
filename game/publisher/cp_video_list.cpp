/*
 * Turns the video list resource into typed entries and answers which store page belongs to an
 * entry. Loading fetches the JSON and passes it to the parser, which checks the shape and either
 * returns a whole list or explains the first problem found. Only the loader writes to the log, so
 * the parser can be used without one.
 */
#include "game/publisher/cp_video_list.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/runtime/resources.h"

namespace Quorvane {

// An empty result means either a bad index or an entry without a page; the button treats both
// alike.
std::string CPVideoList::getUrl(int index, bool isAndroid) const {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
  const VideoAndUrl& entry = list[static_cast<std::size_t>(index)];
  return isAndroid ? entry.androidUrl : entry.iosUrl;
}

std::optional<CPVideoList> CPVideoList::fromJson(const nlohmann::json& data, std::string& problem) {
  if (!data.is_object() || !data.contains("list") || !data["list"].is_array()) {
    problem = "expected an object with an array \"list\"";
    return std::nullopt;
  }
  CPVideoList out;
  const nlohmann::json& entries = data["list"];
  // One malformed entry rejects the whole list, including the entries already read.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const nlohmann::json& e = entries[i];
    const std::string at = "list/" + std::to_string(i);
    if (!e.is_object()) {
      problem = at + ": expected an object";
      return std::nullopt;
    }
    VideoAndUrl entry;
    // Pairs each JSON key with the member it fills, so one loop checks all four.
    for (auto [key, field] : {std::pair{"name", &entry.name}, std::pair{"iosUrl", &entry.iosUrl},
                              std::pair{"androidUrl", &entry.androidUrl}, std::pair{"videoClip", &entry.videoClip}}) {
      if (!e.contains(key)) continue;  // a missing page reads as empty: that platform skips the entry
      // A key that is present must hold a string: a null "iosUrl" in the first entry fails with
      // "list/0/iosUrl: expected a string".
      if (!e[key].is_string()) {
        problem = at + "/" + key + ": expected a string";
        return std::nullopt;
      }
      *field = e[key].get<std::string>();
    }
    out.list.push_back(std::move(entry));
  }
  if (out.list.empty()) {
    problem = "the list is empty";
    return std::nullopt;
  }
  return out;
}

std::optional<CPVideoList> CPVideoList::load(const dw::Resources& resources, const std::string& name) {
  const std::optional<nlohmann::json> data = resources.json(name);
  if (!data) return std::nullopt;  // the resources said why
  std::string problem;
  std::optional<CPVideoList> list = fromJson(*data, problem);
  if (!list) resources.log().write("Resource \"" + name + "\" is not a video list: " + problem);
  return list;
}

}  // namespace Quorvane
