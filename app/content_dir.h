#pragma once
// Where the program finds its content when no --content is given: beside its own executable, so an
// installed, moved or freshly built program finds the scenes it was shipped with.

#include <filesystem>

namespace dw {

/// The content folder of the program at `exe`: where the install puts it relative to the executable's
/// folder (../share/driftwake from bin/), which the build tree links to the source's content
/// (build/share/driftwake beside build/app/driftwake). Empty when that folder holds no scenes.
std::filesystem::path contentBeside(const std::filesystem::path& exe);

/// This process's executable with symbolic links resolved; empty when the system does not tell.
std::filesystem::path ownExecutable();

}  // namespace dw
