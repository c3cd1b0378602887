#pragma once
// Where the game keeps its saved state and log between runs.

#include <filesystem>
#include <optional>

namespace dw {

/// The data folder: `override` when given (the program's --data-dir), else $XDG_DATA_HOME/driftwake,
/// else $HOME/.local/share/driftwake. The folder is not created here.
std::filesystem::path dataDir(const std::optional<std::filesystem::path>& override = std::nullopt);

}  // namespace dw
