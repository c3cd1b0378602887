/*
 * Plays the planned checks in child processes, passes each ending to judgeCheck, and sums the
 * stage reports into an exit code. The plan ties these together: entry k of its runs and of its
 * checks belong to the same child, and a check names its stage by index.
 */
#include "app/verify.h"

#include <unistd.h>

#include <ostream>

#include "app/child_runs.h"
#include "app/verify_judge.h"
#include "app/verify_plan.h"

namespace dw {

int runVerify(const VerifyOptions& options, const StageList& list, std::ostream& out) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "driftwake-verify-XXXXXX").string();
  const char* made = ::mkdtemp(pattern.data());
  if (!made) {
    out << "verify: no temporary folder could be made for " << pattern << '\n';
    return 1;
  }
  const fs::path work = made;
  VerifyPlan plan = planVerify(options, list, work);

  std::size_t printed = 0, finished = 0;
  auto clearProgress = [&] {
    if (options.progress) out << "\r\x1b[K";
  };
  // Stage lines come out in list order, each as soon as it and every stage before it are done.
  auto printReady = [&] {
    while (printed < plan.stages.size() && plan.stages[printed].pending == 0) printStage(plan.stages[printed++], out);
  };
  // Stages at the head of the list with nothing pending are printed here, as the later calls come
  // only when a run ends.
  clearProgress();
  printReady();
  runChildren(plan.runs, options.jobs, [&](std::size_t k, const ChildEnd& end) {
    const VerifyCheck& c = plan.checks[k];
    judgeCheck(plan.stages[c.stage], k, c, end, plan.runs[k].output);
    ++finished;
    clearProgress();
    printReady();
    if (options.progress && finished < plan.runs.size())
      out << "verifying: " << finished << " of " << plan.runs.size() << " runs done" << std::flush;
  });
  clearProgress();

  int passed = 0, failed = 0;
  for (const StageReport& s : plan.stages) {
    // A stage that has no solution and needs none counts as neither passed nor failed.
    if (!s.hasSolution && !s.solutionRequired) continue;
    (s.failed() ? failed : passed)++;
  }
  out << passed << " passed, " << failed << " failed\n";
  // The work folder goes only when no stage failed, since its files are what explains a failure.
  if (failed == 0) fs::remove_all(work, ec);
  else out << "the failed runs' traces and output are kept in " << work.string() << '\n';
  return failed == 0 ? 0 : 1;
}

}  // namespace dw
