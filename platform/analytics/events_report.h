#pragma once
// `driftwake events`: the desktop's dashboard of what the analytics sink recorded.

#include <filesystem>
#include <iosfwd>

namespace dw {
class Log;
}

namespace dw::platform {

/// Prints every line of events.jsonl in `dataDir`, oldest first ("<time>  <kind>  <name>  <value>
/// <parameter>=<value> ..."), then the count and the summed value of each kind and name. Lines that are
/// not events are skipped with one log line. Returns the program's exit code: 0, or 1 when the file
/// exists but cannot be read. No file yet prints that there are no events and returns 0.
int printEvents(const std::filesystem::path& dataDir, std::ostream& out, Log& log);

}  // namespace dw::platform
