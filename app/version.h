#pragma once
// What --version prints.

#include <string>

namespace dw {

/// "driftwake 0.1.0", then the commit the program was built from when the build knew it:
/// "driftwake 0.1.0 (commit 0123456789ab)", with ", with local changes" when the tree differed from it.
std::string versionLine();

}  // namespace dw
