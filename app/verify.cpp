#include "app/verify.h"

#include <algorithm>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>

#include "app/child_runs.h"

namespace dw {
namespace {

namespace fs = std::filesystem;

// The most drops a stage may hold, hidden ones included: physics may take 2.5 ms of a frame on a phone four
// times slower than these machines, 0.625 ms here, and bench/physics_drops steps 350 drops in about 0.5 ms
// (400 in about 0.8); docs/physics.md has the figures.
constexpr int dropBudget = 350;
using json = nlohmann::json;

// One child run of a stage: its solution, no input, one wrong move, or the solution again after a restart.
struct Check {
  int stage = 0;           // its report's place in the list
  enum class Kind { Solution, None, Wrong, Restart } kind = Kind::None;
  fs::path script;         // empty for no input
  fs::path folder;         // the run's own data folder, holding its trace and output
  double restartAt = 0;    // Restart: game time of the press on the restart button, seconds
};

// The interface's restart button, and the tutorial panel's close, which a restart does not bring back.
constexpr const char* kRestartButton = "UI/HUD/Restart";
constexpr const char* kTutorialClose = "UI/Tutorial Panel/tutoBtn";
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
  actions.push_back({{"at", restart}, {"do", "press"}, {"object", kRestartButton}});
  for (json a : j["actions"]) {
    if (!a.is_object() || !a.contains("at") || !a["at"].is_number()) continue;
    if (a.value("do", "") == "press" && a.value("object", "") == kTutorialClose) continue;
    a["at"] = a["at"].get<double>() + restart;
    actions.push_back(a);
  }
  json script = {{"actions", actions}};
  std::ofstream(file) << script.dump();
  return restart;
}

// What a run's trace says happened.
struct Outcome {
  std::optional<double> clearAt, failAt;  // seconds of game time of the first ClearStage / FailStage
  std::optional<int> drops;
  std::optional<int> ashore;  // passengers standing on the jetty as the stage cleared, 0 to 2
  std::optional<double> worstFrameMs;  // the longest frame's real time, when the run timed its frames
  std::vector<std::string> lost;  // the bystanders a loss zone took, in the order they fell
  std::vector<std::string> scriptFaults;  // the script's actions that could not be done
  std::vector<std::string> framing;       // what the stage's start or landing shows out of place
  bool traced = false;        // the trace could be read at all
};

Outcome readTrace(const fs::path& file) {
  Outcome o;
  std::ifstream in(file);
  if (!in) return o;
  o.traced = true;
  std::string line;
  while (std::getline(in, line)) {
    const json j = json::parse(line, nullptr, false);
    if (!j.is_object()) continue;  // a line cut short by a crash
    const std::string kind = j.value("kind", "");
    const double t = j.value("t", 0.0);
    if (kind == "event") {
      const std::string name = j.value("name", "");
      if (name == "ClearStage" && !o.clearAt) o.clearAt = t;
      if (name == "FailStage" && !o.failAt) o.failAt = t;
    } else if (kind == "drops" && !o.drops) {
      o.drops = j.value("count", 0);
    } else if (kind == "boat" && j.value("what", "") == "landed" && !o.ashore) {
      o.ashore = j.value("passengers", 0);
    } else if (kind == "framing" && j.contains("faults") && j["faults"].is_array()) {
      for (const auto& f : j["faults"])
        if (f.is_string()) o.framing.push_back(f.get<std::string>());
    } else if (kind == "frame") {
      const double ms = j.value("ms", 0.0);
      if (!o.worstFrameMs || ms > *o.worstFrameMs) o.worstFrameMs = ms;
    } else if (kind == "person" && j.value("what", "") == "lost") {
      o.lost.push_back(j.value("object", ""));
    } else if (kind == "script") {
      o.scriptFaults.push_back(j.value("fault", ""));
    }
  }
  return o;
}

// The last line the run printed, to show why it stopped.
std::string lastLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return last;
}

std::string seconds(double t) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(2) << t << " s";
  return s.str();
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

// Everything about one stage: its checks and what they found.
struct StageReport {
  int index = 0;
  std::string name;  // "stage  7", or a stage file's name
  bool hasSolution = false;
  double bound = defaultVerifySeconds;
  std::vector<std::size_t> checks;  // indices into the run list
  std::size_t pending = 0;
  std::vector<std::string> faults;  // the stage's own
  std::vector<std::vector<std::string>> checkFaults;  // each check's, in the order of `checks`
  std::vector<std::string> notes;  // blemishes of a stage that still passes
  bool failed() const {
    return !faults.empty() || std::any_of(checkFaults.begin(), checkFaults.end(), [](const auto& f) { return !f.empty(); });
  }
  std::optional<double> clearAt;
  std::optional<double> worstFrameMs;
  std::optional<int> drops;
};

std::string label(const Check& c) {
  switch (c.kind) {
    case Check::Kind::Solution: return "solution";
    case Check::Kind::None: return "no input";
    case Check::Kind::Wrong: return "wrong move " + c.script.filename().string();
    case Check::Kind::Restart: return "solution after a restart at " + seconds(c.restartAt);
  }
  return "";
}

// The fault a finished check's outcome shows, if any.
std::optional<std::string> judgeOutcome(const Check& c, const Outcome& o, double bound) {
  if (c.kind == Check::Kind::Restart) {
    if (o.clearAt && *o.clearAt <= c.restartAt) return std::nullopt;  // cleared before it: nothing to say
    if (o.failAt && (!o.clearAt || *o.failAt < *o.clearAt)) return label(c) + " failed at " + seconds(*o.failAt);
    if (!o.clearAt) return label(c) + " did not clear in " + seconds(c.restartAt + bound);
    return std::nullopt;
  }
  if (c.kind == Check::Kind::Solution) {
    if (o.failAt && (!o.clearAt || *o.failAt < *o.clearAt)) return "solution failed at " + seconds(*o.failAt);
    if (!o.clearAt) return "solution did not clear in " + seconds(bound);
    return std::nullopt;
  }
  if (o.clearAt) return label(c) + " cleared at " + seconds(*o.clearAt);
  return std::nullopt;
}

// Every fault a finished check shows: the run's own end, what the play came to, and each action of its
// script that could not be done (a wrong move that taps nothing proves nothing, so those count for every
// script). A run that ended with exit code 1 after such actions ended for them, not by a crash.
std::vector<std::string> judge(const Check& c, const ChildEnd& end, const Outcome& o, double bound,
                               const fs::path& output) {
  std::vector<std::string> faults;
  const bool endedForScript = end.started && end.signal == 0 && end.exitCode == 1 && !o.scriptFaults.empty();
  if (!end.ok() && !endedForScript) {
    std::string why = label(c) + " run ended with " + end.describe();
    if (const std::string last = lastLine(output); !last.empty()) why += " (last output: " + last + ")";
    faults.push_back(why);
  } else if (!o.traced) {
    faults.push_back(label(c) + " run left no trace");
  } else if (auto f = judgeOutcome(c, o, bound)) {
    faults.push_back(*f);
  }
  // The restart run replays the solution's actions, whose faults its own run names already.
  if (c.kind != Check::Kind::Restart)
    for (const std::string& f : o.scriptFaults) faults.push_back(label(c) + ": " + f);
  return faults;
}

void printStage(const StageReport& s, std::ostream& out) {
  out << s.name << "  ";
  if (!s.hasSolution) {
    out << "no solution\n";
    return;
  }
  out << (s.failed() ? "FAILED" : "passed");
  out << "  clear " << (s.clearAt ? seconds(*s.clearAt) : std::string("-"));
  out << "  worst frame ";
  if (s.worstFrameMs) out << std::fixed << std::setprecision(1) << *s.worstFrameMs << " ms";
  else out << "-";
  out << "  drops " << (s.drops ? std::to_string(*s.drops) : std::string("-"));
  for (const std::string& f : s.faults) out << "\n    " << f;
  for (const auto& faults : s.checkFaults)
    for (const std::string& f : faults) out << "\n    " << f;
  for (const std::string& n : s.notes) out << "\n    note: " << n;
  out << '\n';
}

}  // namespace

int runVerify(const VerifyOptions& options, std::ostream& out) {
  const fs::path stagesDir = options.content / "stages";
  const fs::path solutions = options.solutions.empty() ? stagesDir : options.solutions;

  std::error_code ec;
  std::string pattern = (fs::temp_directory_path(ec) / "driftwake-verify-XXXXXX").string();
  const char* made = ::mkdtemp(pattern.data());
  if (!made) {
    out << "verify: no temporary folder could be made for " << pattern << '\n';
    return 1;
  }
  const fs::path work = made;

  // What is checked: each stage file of the range, or the one stage file given, played at the index its
  // name gives (stageNN.json) or at 0.
  struct Target {
    int index;
    std::string name, stem;
    fs::path scripts;    // the folder of its solution and wrong moves
    fs::path stageFile;  // empty: the scene's own stage
  };
  std::vector<Target> targets;
  if (!options.stageFile.empty()) {
    const fs::path file = fs::absolute(options.stageFile, ec);
    const std::string stem = file.stem().string();
    int index = 0;
    if (stem.size() == 7 && stem.starts_with("stage") && std::isdigit(static_cast<unsigned char>(stem[5])) &&
        std::isdigit(static_cast<unsigned char>(stem[6])))
      index = std::stoi(stem.substr(5));
    targets.push_back({index, file.filename().string(), stem, file.parent_path(), file});
  } else {
    for (int i = options.stages.first; i <= options.stages.last; ++i) {
      const std::string stem = stageFileStem(i);
      if (!fs::exists(stagesDir / (stem + ".json"))) continue;
      std::ostringstream name;
      name << "stage " << std::setw(2) << i;
      targets.push_back({i, name.str(), stem, solutions, {}});
    }
  }

  std::vector<StageReport> stages;
  std::vector<Check> checks;
  std::vector<ChildRun> runs;
  for (const Target& t : targets) {
    const int i = t.index;
    const std::string& stem = t.stem;
    StageReport s;
    s.index = static_cast<int>(stages.size());
    s.name = t.name;
    const fs::path solution = t.scripts / (stem + ".solution.json");
    s.hasSolution = fs::exists(solution);
    if (s.hasSolution) {
      std::string error;
      s.bound = boundOf(solution, error);
      if (!error.empty()) s.faults.push_back(error);
      const int at = s.index;  // checks find their report by its place
      std::vector<Check> mine{{at, Check::Kind::Solution, solution, {}}, {at, Check::Kind::None, {}, {}}};
      std::vector<fs::path> wrongs;
      for (const auto& e : fs::directory_iterator(t.scripts)) {
        const std::string name = e.path().filename().string();
        if (name.starts_with(stem + ".wrong") && name.ends_with(".json")) wrongs.push_back(e.path());
      }
      std::sort(wrongs.begin(), wrongs.end());
      for (const fs::path& w : wrongs) mine.push_back({at, Check::Kind::Wrong, w, {}});
      const fs::path restartScript = work / (stem + ".restart.json");
      if (const auto restart = writeRestartScript(solution, restartScript))
        mine.push_back({at, Check::Kind::Restart, restartScript, {}, *restart});
      for (Check& c : mine) {
        c.folder = work / (stem + "-" + std::to_string(checks.size()));
        ChildRun run;
        run.args = {"--content", options.content.string(), "--scene", "game", "--headless",
                    "--stage", std::to_string(i), "--seconds", std::to_string(c.restartAt + s.bound),
                    "--data-dir", c.folder.string(), "--trace", (c.folder / "trace.jsonl").string(),
                    "--quit-at-outcome"};
        // Only the solution's run draws, as a player would see it, and times its frames; the others are
        // judged by their trace alone, and drawing is most of a headless frame.
        if (c.kind == Check::Kind::Solution) run.args.push_back("--frame-times");
        else run.args.push_back("--draw-only-pictured");
        if (!c.script.empty()) run.args.insert(run.args.end(), {"--script", c.script.string()});
        if (!t.stageFile.empty()) run.args.insert(run.args.end(), {"--stage-file", t.stageFile.string()});
        run.output = work / (stem + "-" + std::to_string(checks.size()) + ".out");
        s.checks.push_back(checks.size());
        checks.push_back(c);
        runs.push_back(std::move(run));
      }
      s.pending = s.checks.size();
      s.checkFaults.resize(s.checks.size());
    }
    stages.push_back(std::move(s));
  }

  std::size_t printed = 0, finished = 0;
  auto clearProgress = [&] {
    if (options.progress) out << "\r\x1b[K";
  };
  // Stage lines come out in index order, each as soon as it and every stage before it are done.
  auto printReady = [&] {
    while (printed < stages.size() && stages[printed].pending == 0) printStage(stages[printed++], out);
  };
  clearProgress();
  printReady();
  runChildren(runs, options.jobs, [&](std::size_t k, const ChildEnd& end) {
    const Check& c = checks[k];
    StageReport& s = stages[static_cast<std::size_t>(c.stage)];
    const Outcome o = readTrace(c.folder / "trace.jsonl");
    const auto mine = std::find(s.checks.begin(), s.checks.end(), k) - s.checks.begin();
    s.checkFaults[static_cast<std::size_t>(mine)] = judge(c, end, o, s.bound, runs[k].output);
    if (c.kind == Check::Kind::Solution) {
      s.clearAt = o.clearAt;
      s.worstFrameMs = o.worstFrameMs;
      // The game counts such a clear, but a player sees a passenger fall off the jetty (or out of the boat
      // on the way): the stage's landing wants mending.
      if (o.clearAt && o.ashore && *o.ashore < 2)
        s.notes.push_back("only " + std::to_string(*o.ashore) + " of 2 passengers landed on the jetty");
      // A solution that costs a bystander clears with a poorer clear screen than a player who reads the
      // stage right should see.
      for (const std::string& who : o.lost) s.notes.push_back("the solution loses the bystander \"" + who + "\"");
      for (const std::string& f : o.framing) s.faults.push_back("framing: " + f);
    }
    if (!s.drops) s.drops = o.drops;
    --s.pending;
    if (s.pending == 0 && s.drops && *s.drops > dropBudget)
      s.faults.push_back("drops " + std::to_string(*s.drops) + ", over the frame budget of " + std::to_string(dropBudget));
    ++finished;
    clearProgress();
    printReady();
    if (options.progress && finished < runs.size())
      out << "verifying: " << finished << " of " << runs.size() << " runs done" << std::flush;
  });
  clearProgress();

  int passed = 0, failed = 0;
  for (const StageReport& s : stages) {
    if (!s.hasSolution) continue;
    (s.failed() ? failed : passed)++;
  }
  out << passed << " passed, " << failed << " failed\n";
  if (failed == 0) fs::remove_all(work, ec);
  else out << "the failed runs' traces and output are kept in " << work.string() << '\n';
  return failed == 0 ? 0 : 1;
}

}  // namespace dw
