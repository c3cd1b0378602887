/*
 * Turns a JSON list of timed actions into input and engine calls, played from the Input phase of
 * the running game. loadText checks and sorts the whole list before it takes it over; next_ then
 * splits it into what is done and what is pending. Each frame, step first carries on what earlier
 * frames began, a tap's release or a drag's next move, and then performs what has come due.
 * Screenshots wait in shots_ until afterDrawing runs in the Draw phase. A bad script throws
 * ScriptError, while an action that fails during play goes through fault, which logs, traces and
 * counts it.
 */
#include "engine/app/script_player.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/app/trace.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/input/pointer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace dw {
namespace {

using json = nlohmann::json;

// One table serves both directions: the reader looks up a kind by its name, and kindName looks up
// the name for log lines.
struct KindName {
  const char* name;
  ScriptAction::Kind kind;
};
constexpr KindName kinds[] = {{"tap", ScriptAction::Kind::Tap},       {"drag", ScriptAction::Kind::Drag},
                               {"press", ScriptAction::Kind::Press},   {"focus", ScriptAction::Kind::Focus},
                               {"pause", ScriptAction::Kind::Pause},   {"quit", ScriptAction::Kind::Quit},
                               {"crash", ScriptAction::Kind::Crash},   {"screenshot", ScriptAction::Kind::Screenshot}};

const char* kindName(ScriptAction::Kind kind) {
  for (const KindName& k : kinds)
    if (k.kind == kind) return k.name;
  return "?";
}

// Checks JSON values and builds actions from them, throwing at the first thing wrong. The `where`
// passed down grows with the depth, so a bad time in the third action is reported at
// "/actions/2/at".
class Reader {
 public:
  explicit Reader(std::string source) : source_(std::move(source)) {}

  [[noreturn]] void fail(const std::string& where, const std::string& what) const {
    throw ScriptError(source_ + " at " + where + ": " + what);
  }

  // When both members are given, "object" wins and "point" is not looked at. A value that is not a
  // JSON object has neither, so it ends in the last refusal.
  ScriptTarget target(const json& j, const std::string& where) const {
    ScriptTarget t;
    if (auto o = j.find("object"); o != j.end()) {
      if (!o->is_string()) fail(where + "/object", "expected an object path, found " + std::string(o->type_name()));
      t.object = o->get<std::string>();
    } else if (auto p = j.find("point"); p != j.end()) {
      if (!p->is_array() || p->size() != 3 || !std::all_of(p->begin(), p->end(), [](const json& v) { return v.is_number(); }))
        fail(where + "/point", "expected [x, y, z], found " + p->dump());
      t.point = Vec3((*p)[0].get<float>(), (*p)[1].get<float>(), (*p)[2].get<float>());
    } else {
      fail(where, "expected \"object\" or \"point\", found neither");
    }
    return t;
  }

  // Reads only the members its kind uses and ignores the rest. Optional ones keep the defaults of
  // ScriptAction, so a drag without "seconds" lasts 0.2.
  ScriptAction action(const json& j, const std::string& where) const {
    if (!j.is_object()) fail(where, "expected an action object, found " + std::string(j.type_name()));
    ScriptAction a;
    auto at = j.find("at");
    if (at == j.end() || !at->is_number() || at->get<double>() < 0)
      fail(where + "/at", "expected a time in seconds (0 or more)");
    a.at = at->get<double>();
    auto what = j.find("do");
    if (what == j.end() || !what->is_string()) fail(where + "/do", "expected the action's name");
    const std::string name = what->get<std::string>();
    auto k = std::find_if(std::begin(kinds), std::end(kinds), [&](const KindName& n) { return name == n.name; });
    // The names in this message are written out by hand, so a new kind needs a word here as well
    // as a row in kinds and a case below.
    if (k == std::end(kinds))
      fail(where + "/do", "expected tap, drag, press, focus, pause, quit, crash or screenshot, found \"" + name + "\"");
    a.kind = k->kind;
    switch (a.kind) {
      case ScriptAction::Kind::Tap: a.target = target(j, where); break;
      case ScriptAction::Kind::Drag:
        // Must come before the lookups below: operator[] on a const json may not be given a key
        // that is missing.
        if (!j.contains("from") || !j.contains("to")) fail(where, "expected \"from\" and \"to\" for a drag");
        a.target = target(j["from"], where + "/from");
        a.to = target(j["to"], where + "/to");
        if (auto s = j.find("seconds"); s != j.end()) {
          if (!s->is_number() || s->get<double>() <= 0) fail(where + "/seconds", "expected a positive duration");
          a.seconds = s->get<double>();
        }
        break;
      case ScriptAction::Kind::Press:
      case ScriptAction::Kind::Screenshot: {
        // Both kinds need one non-empty string kept in path; only the key and the wording differ.
        const char* key = a.kind == ScriptAction::Kind::Press ? "object" : "file";
        auto p = j.find(key);
        if (p == j.end() || !p->is_string() || p->get<std::string>().empty())
          fail(where + "/" + key, std::string("expected a ") + (a.kind == ScriptAction::Kind::Press ? "button path" : "file name"));
        a.path = p->get<std::string>();
        break;
      }
      case ScriptAction::Kind::Focus:
      case ScriptAction::Kind::Pause: {
        const char* key = a.kind == ScriptAction::Kind::Focus ? "focused" : "paused";
        auto f = j.find(key);
        if (f == j.end() || !f->is_boolean()) fail(where + "/" + key, "expected true or false");
        a.flag = f->get<bool>();
        break;
      }
      case ScriptAction::Kind::Quit:
      case ScriptAction::Kind::Crash: break;
    }
    return a;
  }

 private:
  std::string source_;
};

}  // namespace

ScriptPlayer& ScriptPlayer::of(Engine& engine) { return engine.extensions().get<ScriptPlayer>(engine); }

ScriptPlayer::ScriptPlayer(Engine& engine) : engine_(engine) {
  engine.addSystem(FramePhase::Input, [this] { step(); });
  Pointer::of(engine);  // made after this player, so it latches what the script fed this frame
}

void ScriptPlayer::load(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  const std::string name = file.string();
  auto refuse = [&](const std::string& found) {
    throw ScriptError(name + ": cannot be read: expected a regular file of at most " +
                      std::to_string(maxScriptBytes / 1024) + " KiB, found " + found);
  };
  // Checked before opening: opening a FIFO waits for a writer, and a device reads for ever.
  std::error_code ec;
  // With the error_code a missing file comes back as a status to refuse, not as a
  // filesystem_error. Links are followed, so a link to a regular file passes.
  const fs::file_status st = fs::status(file, ec);
  if (!fs::exists(st)) refuse("none");
  if (!fs::is_regular_file(st)) refuse(fs::is_directory(st) ? "a folder" : "something that is not a file");
  std::ifstream in(file, std::ios::binary);
  if (!in) refuse("a file that cannot be opened");
  // Read one byte past the bound: a file that grows, or one the system sizes as 0, is still held to it.
  std::string text(maxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Reaching the end early sets eof and fail but not bad, and is the normal case here; gcount then
  // gives the true length.
  if (in.bad()) refuse("a read error");
  text.resize(static_cast<std::size_t>(in.gcount()));
  // A file of 1048576 bytes passes; one more byte fills the buffer and is refused.
  if (text.size() > maxScriptBytes) refuse("a larger one");
  loadText(text, name);
}

// Everything is read into locals first, so a script that throws leaves the one already loaded as
// it was.
void ScriptPlayer::loadText(const std::string& text, const std::string& source) {
  Reader r(source);
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    throw ScriptError(source + ": invalid JSON: " + e.what());
  }
  auto list = doc.is_object() ? doc.find("actions") : doc.end();
  if (list == doc.end() || !list->is_array()) r.fail("/actions", "expected {\"actions\": [...]}");
  std::vector<ScriptAction> read;
  for (std::size_t i = 0; i < list->size(); ++i) read.push_back(r.action((*list)[i], "/actions/" + std::to_string(i)));
  std::optional<double> seconds;
  if (auto s = doc.find("seconds"); s != doc.end()) {
    if (!s->is_number() || s->get<double>() <= 0) r.fail("/seconds", "expected a positive number of seconds");
    seconds = s->get<double>();
  }
  // Stable, so actions with the same time play in file order: times 2, 1, 1 play as second, third,
  // first.
  std::stable_sort(read.begin(), read.end(), [](const ScriptAction& a, const ScriptAction& b) { return a.at < b.at; });
  actions_ = std::move(read);
  seconds_ = seconds;
  next_ = 0;
}

// Each match overwrites the one before, so the last in list order is returned. Actions already
// done count too.
std::optional<double> ScriptPlayer::lastPlayAt() const {
  std::optional<double> last;
  for (const ScriptAction& a : actions_)
    if (a.kind != ScriptAction::Kind::Screenshot) last = a.at;
  return last;
}

std::optional<double> ScriptPlayer::lastScreenshotAt() const {
  std::optional<double> last;
  for (const ScriptAction& a : actions_)
    if (a.kind == ScriptAction::Kind::Screenshot) last = a.at;
  return last;
}

// Pending actions other than screenshots are passed over without a fault. Both lists are left used
// up, so a second call adds nothing and returns the same total.
int ScriptPlayer::endRun() {
  // Otherwise fault would put the last performed action in front of these lines.
  doing_.clear();
  char now[32];
  std::snprintf(now, sizeof now, "%.2f", engine_.clock().time());
  for (std::size_t i = next_; i < actions_.size(); ++i) {
    const ScriptAction& a = actions_[i];
    if (a.kind != ScriptAction::Kind::Screenshot) continue;
    char at[32];
    std::snprintf(at, sizeof at, "%.2f", a.at);
    fault("screenshot " + a.path + " at " + at + " s not taken: the run ended at " + now + " s");
  }
  for (const std::string& file : shots_) {
    fault("screenshot " + file + " not taken: the run ended before its frame was drawn");
  }
  shots_.clear();
  next_ = actions_.size();
  return faults_;
}

// Searches only the pending part, so nothing lands among actions already done. With 3 and 5
// pending, another 3 goes between them, while a time already past goes first and is played at the
// next step.
void ScriptPlayer::add(const ScriptAction& action) {
  auto at = std::upper_bound(actions_.begin() + static_cast<std::ptrdiff_t>(next_), actions_.end(), action.at,
                             [](double t, const ScriptAction& a) { return t < a.at; });
  actions_.insert(at, action);
}

void ScriptPlayer::setPathRoot(std::string name, std::function<Object*()> root) {
  rootName_ = std::move(name);
  rootOf_ = std::move(root);
}

// With the root name "Stage" and the root at index 2 under a scene root of index 1, "Stage/Pin" is
// looked up as "#1/#2/Pin". The slash is part of the test, so "Stages/#0" and a bare "Stage" are
// looked up as they stand.
Object* ScriptPlayer::find(const std::string& path) const {
  if (rootOf_ && path.starts_with(rootName_ + "/")) {
    Object* root = rootOf_();
    if (!root) return nullptr;
    // The root's own place as child indices from its scene root, then the rest of the path under it.
    std::string place;
    // Appended step by step: a literal plus a temporary string makes g++ 12 warn falsely at -O3 (-Wrestrict).
    for (const Object* o = root; o; o = o->parent())
      place.insert(0, std::string("#").append(std::to_string(o->siblingIndex())).append(place.empty() ? "" : "/"));
    return engine_.scene().findPath(place + path.substr(rootName_.size()));
  }
  return engine_.scene().findPath(path);
}

void ScriptPlayer::fault(const std::string& what) {
  const std::string line = doing_.empty() ? what : doing_ + ": " + what;
  engine_.log().write("Script: " + line);
  Trace::of(engine_).record("script", {{"fault", line}});
  ++faults_;
}

// Gives nothing after logging the fault itself, so callers just skip the action. A point wins over
// an object path.
std::optional<Vec2> ScriptPlayer::pixelOf(const ScriptTarget& t) {
  Vec3 world;
  if (t.point) {
    world = *t.point;
  } else {
    Object* o = find(t.object);
    if (!o) {
      fault("no object at \"" + t.object + "\"");
      return std::nullopt;
    }
    world = o->transform().position();
  }
  Camera* cam = Camera::main(engine_.scene());
  if (!cam) {
    fault("no main camera to aim with");
    return std::nullopt;
  }
  const Vec3 p = cam->worldToScreenPoint(world, screenSize_());
  return Vec2(p.x, p.y);
}

// Releasing before performing keeps a tap's press and release in different frames. All actions due
// by now run in this one call, in list order. The 1e-9 absorbs rounding: ten steps of 0.1 add up
// to 0.9999999999999999, which would otherwise put an action at 1 off by a frame.
void ScriptPlayer::step() {
  Pointer& pointer = Pointer::of(engine_);
  if (releaseAt_) {
    pointer.release(*releaseAt_);
    releaseAt_.reset();
  }
  if (drag_) {
    // A drag from 1.0 lasting 0.2 is halfway at 1.1. The clamp makes a late frame end exactly on
    // the target, not beyond it.
    const double t = std::clamp((engine_.clock().time() - drag_->start) / drag_->seconds, 0.0, 1.0);
    const Vec2 at = glm::mix(drag_->from, drag_->to, static_cast<float>(t));
    pointer.move(at);
    if (t >= 1) {
      pointer.release(at);
      drag_.reset();
    }
  }
  while (next_ < actions_.size() && actions_[next_].at <= engine_.clock().time() + 1e-9) perform(actions_[next_++]);
}

// Sets doing_ first, because any fault raised below takes its prefix from it.
void ScriptPlayer::perform(const ScriptAction& a) {
  Pointer& pointer = Pointer::of(engine_);
  std::ostringstream doing;
  doing << kindName(a.kind) << " at " << a.at << " s";
  doing_ = doing.str();
  switch (a.kind) {
    case ScriptAction::Kind::Tap:
      if (auto px = pixelOf(a.target)) {
        pointer.press(*px);
        releaseAt_ = *px;
      }
      break;
    case ScriptAction::Kind::Drag: {
      // Both ends are worked out before either is tested, so each missing one gets its own fault.
      // They are fixed here: a drag does not follow an object that moves later.
      auto from = pixelOf(a.target);
      auto to = pixelOf(a.to);
      if (from && to) {
        pointer.press(*from);
        drag_ = Drag{*from, *to, engine_.clock().time(), a.seconds};
      }
      break;
    }
    case ScriptAction::Kind::Press: {
      Object* o = find(a.path);
      if (!o) fault("no button at \"" + a.path + "\"");
      else if (!press_ || !press_(*o)) fault("\"" + a.path + "\" is not a button that can be pressed");
      break;
    }
    case ScriptAction::Kind::Focus: engine_.focusChanged(a.flag); break;
    case ScriptAction::Kind::Pause: engine_.pauseChanged(a.flag); break;
    case ScriptAction::Kind::Quit: engine_.quit(); break;
    case ScriptAction::Kind::Crash:
      // As a kill would: no handler, no flush, no save.
      std::raise(SIGKILL);
      break;
    case ScriptAction::Kind::Screenshot:
      shots_.push_back(a.path);
      // Hooked once, on first demand, which puts afterDrawing behind the drawing systems already
      // added.
      if (!drawHooked_) {
        drawHooked_ = true;
        engine_.addSystem(FramePhase::Draw, [this] { afterDrawing(); });
      }
      break;
  }
}

// Each file asked for ends as a trace line or a fault, and the list is cleared so that the next
// frame does not write it again.
void ScriptPlayer::afterDrawing() {
  doing_.clear();
  for (const std::string& file : shots_) {
    if (screenshot_ && screenshot_(file)) Trace::of(engine_).record("screenshot", {{"file", file}});
    else fault("screenshot " + file + " not taken");
  }
  shots_.clear();
}

}  // namespace dw
