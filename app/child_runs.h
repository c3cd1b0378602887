#pragma once
// Runs of this same program in child processes, several at a time, so the stage tools use every core and
// one run that crashes cannot take the others down.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace dw {

/// One child run of the program: its arguments (without the program name) and the file its output goes to.
struct ChildRun {
  std::vector<std::string> args;
  std::filesystem::path output;  ///< standard output and error of the run; empty: thrown away
};

/// How a child run ended.
struct ChildEnd {
  int exitCode = -1;  ///< the program's exit code; -1 when it did not exit by itself
  int signal = 0;     ///< the signal that ended it, 0 when it exited
  bool started = true;  ///< false when the process could not be started at all
  bool ok() const { return started && signal == 0 && exitCode == 0; }
  /// "exit 2", "signal 9", "not started": for report lines.
  std::string describe() const;
};

/// Runs every entry of `runs` as a child of this executable (/proc/self/exe), at most `jobs` at a time
/// (at least 1), and calls `done(index, end)` on the calling thread as each one ends, in the order they end.
void runChildren(const std::vector<ChildRun>& runs, int jobs, const std::function<void(std::size_t, const ChildEnd&)>& done);

/// The default number of parallel runs: the machine's cores, at most 4.
int defaultJobs();

}  // namespace dw
