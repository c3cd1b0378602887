#pragma once
// driftwake verify: every stage with a solution script is played three ways in child runs (its solution
// must clear it, no input and each wrong move must not) and one line per stage reports the outcome. With a
// stage file, that one file is checked in place of a stage of the game scene (--stage-file).

#include <filesystem>
#include <iosfwd>
#include <string>

#include "app/stage_range.h"

namespace dw {

/// What `driftwake verify` checks and how.
struct VerifyOptions {
  std::filesystem::path content;    ///< the content folder the runs play (stages under content/stages)
  std::filesystem::path solutions;  ///< folder of stageNN.solution.json and stageNN.wrong*.json; empty: the stages folder
  StageRange stages{0, 79};         ///< stage indices checked; those without a stage file are left out
  std::filesystem::path stageFile;  ///< when set, only this stage file is checked, with the scripts beside it
  int jobs = 1;                     ///< child runs at a time
  bool progress = false;            ///< draws a progress line (on a terminal)
};

/// Seconds of play a stage gets when its solution script names none ("seconds" beside "actions").
constexpr double defaultVerifySeconds = 20;

/// Runs the checks and prints a line per stage and "N passed, M failed" to `out`. Returns the exit
/// code: 0 when no stage failed, 1 otherwise.
int runVerify(const VerifyOptions& options, std::ostream& out);

}  // namespace dw
