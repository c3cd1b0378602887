#include "app/verify_plan.h"

#include <algorithm>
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

// The solution played, the stage restarted mid-flow, and the solution played again from the restart:
// a piece that the restart does not put back shows as a second play that no longer clears. Written to
// `file`; the restart's time, or nothing for a solution without actions or one that does not read.
std::optional<double> writeRestartScript(const fs::path& solution, const fs::path& file) {
  std::ifstream in(solution);
  const json j = json::parse(in, nullptr, false);
  if (!j.is_object() || !j.contains("actions") || !j["actions"].is_array()) return std::nullopt;
  double last = -1;
  for (const json& a : j["actions"])
    if (a.is_object() && a.contains("at") && a["at"].is_number()) last = std::max(last, a["at"].get<double>());
  if (last < 0) return std::nullopt;
  const double restart = last + restartAfterLastAction;
  json actions = j["actions"];
  actions.push_back({{"at", restart}, {"do", "press"}, {"object", restartButton}});
  for (json a : j["actions"]) {
    if (!a.is_object() || !a.contains("at") || !a["at"].is_number()) continue;
    if (a.value("do", "") == "press" && a.value("object", "") == tutorialClose) continue;
    a["at"] = a["at"].get<double>() + restart;
    actions.push_back(a);
  }
  json script = {{"actions", actions}};
  std::ofstream(file) << script.dump();
  return restart;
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
      const fs::path restartScript = work / (stem + ".restart.json");
      if (const auto restart = writeRestartScript(solution, restartScript))
        mine.push_back({at, Kind::Restart, restartScript, {}, *restart});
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
