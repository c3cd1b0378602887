#include "app/verify_plan.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/stage_list.h"
#include "app/stage_range.h"
#include "app/verify.h"

namespace dw {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// The interface's restart button, and the tutorial panel's close, which a restart does not bring back.
constexpr const char* restartButton = "UI/HUD/Restart";
constexpr const char* tutorialClose = "UI/Tutorial Panel/tutoBtn";
// A restart comes this long after the solution's last action, while its water still flows.
constexpr double restartAfterLastAction = 2.0;
// A restart before any action comes at a moment that differs from stage to stage, as an interstitial shown
// when the stage starts closes a few seconds later and restarts it: a rotor, a shuttle or a tween is part
// of the way round by then, and water may still be settling or on its way. The restart waits for the
// tutorial panel's close, which covers the interface.
constexpr double firstRestartEarliest = 2.5, firstRestartLatest = 6.5;
constexpr double restartAfterTutorialClose = 0.5;

bool isTutorialClose(const json& a) { return a.value("do", "") == "press" && a.value("object", "") == tutorialClose; }

double atOf(const json& a) { return a.is_object() && a.contains("at") && a["at"].is_number() ? a["at"].get<double>() : -1; }

// The stage's moment for a restart before any action: stage indices one apart land far apart in the span.
double firstRestartMoment(int index) {
  const double turns = index * 0.6180339887498949;  // the golden ratio's fraction, turn after turn
  const double spread = turns - std::floor(turns);
  return std::round((firstRestartEarliest + spread * (firstRestartLatest - firstRestartEarliest)) * 100) / 100;
}

// `before` played as they are, the restart pressed at `restart`, then the solution's `actions` played
// again from it but for the tutorial panel's close: a piece that the restart does not put back shows as a
// play that no longer clears. Written to `file`.
void writeRestartScript(const json& before, const json& actions, double restart, const fs::path& file) {
  json all = before;
  all.push_back({{"at", restart}, {"do", "press"}, {"object", restartButton}});
  for (json a : actions) {
    if (atOf(a) < 0 || isTutorialClose(a)) continue;
    a["at"] = atOf(a) + restart;
    all.push_back(a);
  }
  std::ofstream(file) << json{{"actions", all}}.dump();
}

// The two restart scripts of a solution, `late` (the solution played, the stage restarted mid-flow, the
// solution again) and `early` (the stage restarted at `firstMoment` before any action, then the solution);
// the restarts' times, or nothing for a solution without actions or one that does not read.
struct RestartTimes {
  double early, late;
};
std::optional<RestartTimes> writeRestartScripts(const fs::path& solution, double firstMoment, const fs::path& early,
                                                const fs::path& late) {
  std::ifstream in(solution);
  const json j = json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("actions") || !j["actions"].is_array()) return std::nullopt;
  const json& actions = j["actions"];
  double last = -1, firstRestart = firstMoment;
  json closes = json::array();
  for (const json& a : actions) {
    last = std::max(last, atOf(a));
    if (atOf(a) >= 0 && isTutorialClose(a)) {
      closes.push_back(a);
      firstRestart = std::max(firstRestart, atOf(a) + restartAfterTutorialClose);
    }
  }
  if (last < 0) return std::nullopt;
  const RestartTimes times{firstRestart, last + restartAfterLastAction};
  writeRestartScript(closes, actions, times.early, early);
  writeRestartScript(actions, actions, times.late, late);
  return times;
}

// The bound of a stage from its solution script; an error text when the field is there but wrong.
double boundOf(const fs::path& solution, std::string& error) {
  std::ifstream in(solution);
  const json j = json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("seconds")) return defaultVerifySeconds;  // the run reports a bad script
  if (!j["seconds"].is_number() || j["seconds"].get<double>() <= 0) {
    error = solution.filename().string() + ": \"seconds\" must be a positive number";
    return defaultVerifySeconds;
  }
  return j["seconds"].get<double>();
}

// What is checked: a stage of the list, or the one stage file given, played at the index its name gives
// (stageNN.json) or at 0.
struct Target {
  int index;
  std::string name, stem;
  fs::path scripts;    // the folder of its solution and wrong moves
  fs::path stageFile;  // empty: the scene's own stage
  std::string missing;  // the stage file the list names that is not there
};

std::vector<Target> targetsOf(const VerifyOptions& options, const StageList& list) {
  std::vector<Target> targets;
  std::error_code ec;
  if (!options.stageFile.empty()) {
    const fs::path file = fs::absolute(options.stageFile, ec);
    const std::string stem = file.stem().string();
    int index = 0;
    if (stem.size() == 7 && stem.starts_with("stage") && std::isdigit(static_cast<unsigned char>(stem[5])) &&
        std::isdigit(static_cast<unsigned char>(stem[6])))
      index = std::stoi(stem.substr(5));
    targets.push_back({index, file.filename().string(), stem, file.parent_path(), file, {}});
    return targets;
  }
  const fs::path solutions = options.solutions.empty() ? options.content / "stages" : options.solutions;
  const StageRange range = options.stages.value_or(StageRange{0, list.count() - 1});
  for (int i = range.first; i <= range.last && i < list.count(); ++i) {
    std::ostringstream name;
    name << "stage " << std::setw(2) << i;
    const std::string& file = list.files[static_cast<std::size_t>(i)];
    targets.push_back({i, name.str(), stageFileStem(i), solutions, {},
                       !file.empty() && !fs::exists(options.content / file) ? file : std::string()});
  }
  return targets;
}

}  // namespace

bool StageReport::failed() const {
  return (solutionRequired && !hasSolution) || !faults.empty() ||
         std::any_of(checkFaults.begin(), checkFaults.end(), [](const auto& f) { return !f.empty(); });
}

std::string checkLabel(const VerifyCheck& c) {
  switch (c.kind) {
    case VerifyCheck::Kind::Solution: return "solution";
    case VerifyCheck::Kind::None: return "no input";
    case VerifyCheck::Kind::Wrong: return "wrong move " + c.script.filename().string();
    case VerifyCheck::Kind::Restart: {
      std::ostringstream s;
      s << "solution after a restart at " << std::fixed << std::setprecision(2) << c.restartAt << " s";
      return s.str();
    }
  }
  return "";
}

VerifyPlan planVerify(const VerifyOptions& options, const StageList& list, const fs::path& work) {
  using Kind = VerifyCheck::Kind;
  VerifyPlan plan;
  for (const Target& t : targetsOf(options, list)) {
    const std::string& stem = t.stem;
    StageReport s;
    s.name = t.name;
    s.bound = defaultVerifySeconds;
    s.solutionRequired = t.stageFile.empty() && !options.stages;
    if (!t.missing.empty()) s.faults.push_back("the stage list names " + t.missing + ", which is not there");
    const fs::path solution = t.scripts / (stem + ".solution.json");
    s.hasSolution = fs::exists(solution);
    const std::size_t at = plan.stages.size();  // checks find their report by its place
    if (s.hasSolution && t.missing.empty()) {
      std::string error;
      s.bound = boundOf(solution, error);
      if (!error.empty()) s.faults.push_back(error);
      std::vector<VerifyCheck> mine{{at, Kind::Solution, solution, {}}, {at, Kind::None, {}, {}}};
      std::vector<fs::path> wrongs;
      for (const auto& e : fs::directory_iterator(t.scripts)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(stem + ".wrong") && name.ends_with(".json")) wrongs.push_back(e.path());
      }
      std::sort(wrongs.begin(), wrongs.end());
      for (const fs::path& w : wrongs) mine.push_back({at, Kind::Wrong, w, {}});
      const fs::path early = work / (stem + ".first-restart.json"), late = work / (stem + ".restart.json");
      if (const auto restart = writeRestartScripts(solution, firstRestartMoment(t.index), early, late)) {
        mine.push_back({at, Kind::Restart, early, {}, restart->early});
        mine.push_back({at, Kind::Restart, late, {}, restart->late});
      }
      for (VerifyCheck& c : mine) {
        const std::string tag = stem + "-" + std::to_string(plan.checks.size());
        c.folder = work / tag;
        ChildRun run;
        run.args = {"--content", options.content.string(), "--scene", "game", "--headless",
                    "--stage", std::to_string(t.index), "--seconds", std::to_string(c.restartAt + s.bound),
                    "--data-dir", c.folder.string(), "--trace", (c.folder / "trace.jsonl").string(),
                    "--quit-at-outcome"};
        // Only the solution's run draws, as a player would see it, and times its frames; the others are
        // judged by their trace alone, and drawing is most of a headless frame.
        if (c.kind == Kind::Solution) run.args.push_back("--frame-times");
        else run.args.push_back("--draw-only-pictured");
        if (!c.script.empty()) run.args.insert(run.args.end(), {"--script", c.script.string()});
        if (!t.stageFile.empty()) run.args.insert(run.args.end(), {"--stage-file", t.stageFile.string()});
        run.output = work / (tag + ".out");
        s.checks.push_back(plan.checks.size());
        plan.checks.push_back(c);
        plan.runs.push_back(std::move(run));
      }
      s.pending = s.checks.size();
      s.checkFaults.resize(s.checks.size());
    }
    plan.stages.push_back(std::move(s));
  }
  return plan;
}

}  // namespace dw
