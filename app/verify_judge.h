#pragma once
// Judging driftwake verify: what each child run's trace says happened, the faults that shows for its
// check, and the stage's report line.

#include <cstddef>
#include <filesystem>
#include <iosfwd>

#include "app/verify_plan.h"

namespace dw {

/// Takes finished check `k` of the plan (`check`) into its stage's report: the run's end and trace judged
/// against what the check expects, the solution's clear time, frame time and notes, the drop count.
/// `output` is the run's printed output, quoted when the run ended badly.
void judgeCheck(StageReport& stage, std::size_t k, const VerifyCheck& check, const ChildEnd& end,
                const std::filesystem::path& output);

/// The report's line, with its faults and notes each on a line below it.
void printStage(const StageReport& stage, std::ostream& out);

}  // namespace dw
