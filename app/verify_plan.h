#pragma once
// Planning driftwake verify: for each stage to check, the child runs that check it (its solution, no input,
// each wrong move, the solution after a restart before any action and after one mid-flow) and the report
// their outcomes fill in.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/child_runs.h"

namespace dw {

struct StageList;
struct VerifyOptions;

/// One child run of a stage: its solution, no input, one wrong move, or the solution after a restart.
struct VerifyCheck {
  enum class Kind { Solution, None, Wrong, Restart };
  std::size_t stage = 0;               ///< its report's place in the plan's list
  Kind kind = Kind::None;
  std::filesystem::path script;        ///< empty for no input
  std::filesystem::path folder;        ///< the run's own data folder, holding its trace and output
  double restartAt = 0;                ///< Restart: game time of the press on the restart button, seconds
};

/// Everything about one stage: its checks and what they found.
struct StageReport {
  std::string name;           ///< "stage  7", or a stage file's name
  bool hasSolution = false;
  bool solutionRequired = false;  ///< a stage without a solution fails (the whole list is checked)
  double bound = 0;           ///< seconds of play its solution may take
  std::vector<std::size_t> checks;  ///< indices into the plan's checks and runs
  std::size_t pending = 0;    ///< checks not finished yet
  std::vector<std::string> faults;  ///< the stage's own
  std::vector<std::vector<std::string>> checkFaults;  ///< each check's, in the order of `checks`
  std::vector<std::string> notes;   ///< blemishes of a stage that still passes
  std::optional<double> clearAt;
  std::optional<double> worstFrameMs;
  std::optional<int> drops;
  bool failed() const;
};

/// The stages to check, in the order they are reported, and the child runs for them.
struct VerifyPlan {
  std::vector<StageReport> stages;
  std::vector<VerifyCheck> checks;
  std::vector<ChildRun> runs;  ///< runs[k] plays checks[k]
};

/// Seconds of play a stage gets when its solution script names none ("seconds" beside "actions").
constexpr double defaultVerifySeconds = 20;

/// The plan for `options` over `list`; the runs' folders and scripts go under `work`.
VerifyPlan planVerify(const VerifyOptions& options, const StageList& list, const std::filesystem::path& work);

/// "solution", "no input", "wrong move NAME", "solution after a restart at T s": for report lines.
std::string checkLabel(const VerifyCheck& check);

}  // namespace dw
