#include "app/verify_judge.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <sstream>

namespace dw {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using Kind = VerifyCheck::Kind;

// The most drops a stage may hold, hidden ones included: physics may take 2.5 ms of a frame on a phone four
// times slower than these machines, 0.625 ms here, and bench/physics_drops steps 350 drops in about 0.5 ms
// (400 in about 0.8); docs/physics.md has the figures.
constexpr int dropBudget = 350;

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

// The fault a finished check's outcome shows, if any.
std::optional<std::string> judgeOutcome(const VerifyCheck& c, const Outcome& o, double bound) {
  if (c.kind == Kind::Restart) {
    if (o.clearAt && *o.clearAt <= c.restartAt) return std::nullopt;  // cleared before it: nothing to say
    if (o.failAt && (!o.clearAt || *o.failAt < *o.clearAt)) return checkLabel(c) + " failed at " + seconds(*o.failAt);
    if (!o.clearAt) return checkLabel(c) + " did not clear in " + seconds(c.restartAt + bound);
    return std::nullopt;
  }
  if (c.kind == Kind::Solution) {
    if (o.failAt && (!o.clearAt || *o.failAt < *o.clearAt)) return "solution failed at " + seconds(*o.failAt);
    if (!o.clearAt) return "solution did not clear in " + seconds(bound);
    return std::nullopt;
  }
  if (o.clearAt) return checkLabel(c) + " cleared at " + seconds(*o.clearAt);
  return std::nullopt;
}

// Every fault a finished check shows: the run's own end, what the play came to, and each action of its
// script that could not be done (a wrong move that taps nothing proves nothing, so those count for every
// script). A run that ended with exit code 1 after such actions ended for them, not by a crash.
std::vector<std::string> faultsOf(const VerifyCheck& c, const ChildEnd& end, const Outcome& o, double bound,
                                  const fs::path& output) {
  std::vector<std::string> faults;
  const bool endedForScript = end.started && end.signal == 0 && end.exitCode == 1 && !o.scriptFaults.empty();
  if (!end.ok() && !endedForScript) {
    std::string why = checkLabel(c) + " run ended with " + end.describe();
    if (const std::string last = lastLine(output); !last.empty()) why += " (last output: " + last + ")";
    faults.push_back(why);
  } else if (!o.traced) {
    faults.push_back(checkLabel(c) + " run left no trace");
  } else if (auto f = judgeOutcome(c, o, bound)) {
    faults.push_back(*f);
  }
  // The restart run replays the solution's actions, whose faults its own run names already.
  if (c.kind != Kind::Restart)
    for (const std::string& f : o.scriptFaults) faults.push_back(checkLabel(c) + ": " + f);
  return faults;
}

}  // namespace

void judgeCheck(StageReport& s, std::size_t k, const VerifyCheck& c, const ChildEnd& end, const fs::path& output) {
  const Outcome o = readTrace(c.folder / "trace.jsonl");
  const auto mine = std::find(s.checks.begin(), s.checks.end(), k) - s.checks.begin();
  s.checkFaults[static_cast<std::size_t>(mine)] = faultsOf(c, end, o, s.bound, output);
  if (c.kind == Kind::Solution) {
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
}

void printStage(const StageReport& s, std::ostream& out) {
  out << s.name << "  ";
  if (!s.hasSolution) {
    out << (s.solutionRequired ? "FAILED  no solution" : "no solution");
    for (const std::string& f : s.faults) out << "\n    " << f;
    out << '\n';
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

}  // namespace dw
