#pragma once
// The publisher's other games that the cross-promotion button shows: the resource "VideoList"
// (content/resources/VideoList.json), one entry per game with its clip and its store pages.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace dw {
class Resources;
}

namespace Quorvane {

/// One promoted game.
struct VideoAndUrl {
  std::string name;        ///< the game's name, as people read it
  std::string iosUrl;      ///< its store page on iOS; may be empty
  std::string androidUrl;  ///< its store page on Android; may be empty
  std::string videoClip;   ///< its clip in content/videos/, by name ("cp_paper_kite")
};

/// The promoted games, at least one.
struct CPVideoList {
  /// Name of the resource the button loads when the scene gives it no list.
  static constexpr const char* resourceName = "VideoList";

  std::vector<VideoAndUrl> list;

  /// The store page of entry `index` on Android (`isAndroid`) or iOS; empty for an index outside the list.
  std::string getUrl(int index, bool isAndroid) const;

  /// Reads {"list": [{"name", "iosUrl", "androidUrl", "videoClip"}, ...]}; none, with `problem` said, when
  /// the shape is wrong or the list is empty (a button with nothing to show).
  static std::optional<CPVideoList> fromJson(const nlohmann::json& data, std::string& problem);
  /// The list in resource `name`; none, with one log line naming it, when it is missing or malformed.
  static std::optional<CPVideoList> load(const dw::Resources& resources, const std::string& name = resourceName);
};

}  // namespace Quorvane
