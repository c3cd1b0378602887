#pragma once
// driftwake verify: every stage with a solution script is played several ways in child runs (its solution
// must clear it, also after a restart, no input and each wrong move must not) and one line per stage
// reports the outcome. Over
// the whole stage list a stage without a solution fails, so an empty stage never passes unseen. With a
// stage file, that one file is checked in place of a stage of the game scene (--stage-file).

#include <filesystem>
#include <iosfwd>
#include <string>

#include <optional>

#include "app/stage_range.h"

namespace dw {

struct StageList;

/// What `driftwake verify` checks and how.
struct VerifyOptions {
  std::filesystem::path content;    ///< the content folder the runs play (stages under content/stages)
  std::filesystem::path solutions;  ///< folder of stageNN.solution.json and stageNN.wrong*.json; empty: the stages folder
  std::optional<StageRange> stages;  ///< stage indices checked; none: the whole list, where a stage needs a solution
  std::filesystem::path stageFile;  ///< when set, only this stage file is checked, with the scripts beside it
  int jobs = 1;                     ///< child runs at a time
  bool progress = false;            ///< draws a progress line (on a terminal)
};

/// Runs the checks of the stages of `list` (or of the one stage file) and prints a line per stage and
/// "N passed, M failed" to `out`. Returns the exit code: 0 when no stage failed, 1 otherwise.
int runVerify(const VerifyOptions& options, const StageList& list, std::ostream& out);

}  // namespace dw
