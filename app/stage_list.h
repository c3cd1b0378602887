#pragma once
// The game's stage list as its scene file holds it: how many stages there are and which stage file each
// one is. The stage tools and --stage take their ranges from it, so a longer or shorter list needs no
// change to the program.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace dw {

/// The children of the game scene's stage list, in playing order.
struct StageList {
  /// Child i's stage file under the content folder ("stages/stage07.json"); empty for a stage written
  /// into the scene itself.
  std::vector<std::string> files;
  int count() const { return static_cast<int>(files.size()); }
};

/// Reads the list the game scene's `StageManager` names as its `stageList` (content/scenes/game.json).
/// Nothing, with one line in `error`, when the scene cannot be read or names no list.
std::optional<StageList> readStageList(const std::filesystem::path& content, std::string& error);

}  // namespace dw
