#include "app/version.h"

#include "app/built_commit.h"  // written at every build into the build tree

namespace dw {

std::string versionLine() {
  std::string line = "driftwake " DW_VERSION;
  const std::string commit = DW_BUILT_COMMIT;
  if (!commit.empty()) line += " (commit " + commit + (DW_BUILT_CHANGED ? ", with local changes)" : ")");
  return line;
}

}  // namespace dw
