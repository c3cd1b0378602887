#pragma once
// Scripted play: timed actions that play the game as a person would, for headless tests and tools.
// The file format is in docs/scripting.md.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/extensions.h"

namespace dw {

class Engine;
class Object;

/// A script file that does not read: its message is one line naming the file, the place and the fault.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Where a pointer action happens: an object's world position or a world point, seen by the main camera.
struct ScriptTarget {
  std::string object;            ///< path from a root ("Stages/#0/Pin"); empty when a point is given
  std::optional<Vec3> point;     ///< world position
};

/// One timed action.
struct ScriptAction {
  enum class Kind { Tap, Drag, Press, Focus, Pause, Quit, Crash, Screenshot };
  double at = 0;                 ///< seconds of game time
  Kind kind = Kind::Tap;
  ScriptTarget target;           ///< tap; drag start
  ScriptTarget to;               ///< drag end
  double seconds = 0.2;          ///< drag duration
  std::string path;              ///< press: the button object's path; screenshot: the file
  bool flag = true;              ///< focus: gained; pause: paused
};

/// Plays a script in the Input phase, before the pointer latches, so the handlers of the frame at or after
/// an action's time see it. Make it before anything asks for the pointer. Screenshots are written at the
/// end of the Draw phase of that frame, after the drawing systems made before the first one was asked for.
class ScriptPlayer : public Extension {
 public:
  static ScriptPlayer& of(Engine& engine);
  explicit ScriptPlayer(Engine& engine);

  /// Largest script file read, in bytes; real scripts are a few KiB.
  static constexpr std::size_t maxScriptBytes = 1024 * 1024;
  /// Reads a script file, which must be a regular file of at most maxScriptBytes. Throws ScriptError on
  /// a file that does not read.
  void load(const std::filesystem::path& file);
  /// Reads a script from JSON text; `source` names it in errors.
  void loadText(const std::string& text, const std::string& source);
  /// Adds one action (the program's --screenshot ... --at does), keeping time order.
  void add(const ScriptAction& action);
  /// The actions read, in time order.
  const std::vector<ScriptAction>& actions() const { return actions_; }
  /// The script's own bound on the run (its "seconds" beside "actions"), if it names one.
  std::optional<double> seconds() const { return seconds_; }
  /// Game time of the last action other than a screenshot, and of the last screenshot; none without one.
  std::optional<double> lastPlayAt() const;
  std::optional<double> lastScreenshotAt() const;

  /// Screen size in pixels for turning world targets into pointer positions; 540 x 960 until set.
  void setScreenSize(std::function<Vec2()> size) { screenSize_ = std::move(size); }
  /// Writes the last drawn frame to a PNG file; returns false when it cannot. Without one, screenshots log.
  void setScreenshotTaker(std::function<bool(const std::string&)> take) { screenshot_ = std::move(take); }
  /// Presses an interface button object; returns false when it is not a button. Without one, presses log.
  void setButtonPresser(std::function<bool(Object&)> press) { press_ = std::move(press); }
  /// Paths whose first part is `name` are taken under the object `root` gives at the time of the action
  /// (the program gives "Stage", the stage shown, so a stage's scripts need not know its index); a null
  /// root finds nothing.
  void setPathRoot(std::string name, std::function<Object*()> root);
  /// The object a script path names now, or null.
  Object* find(const std::string& path) const;

  /// True once every action has been done.
  bool finished() const { return next_ >= actions_.size() && !drag_ && shots_.empty(); }
  /// Actions that could not be done so far: a target or button not found, a screenshot not written.
  /// Each was logged as it happened.
  int faults() const { return faults_; }
  /// The run is over: logs one line for each screenshot it did not reach and returns faults() with them.
  int endRun();

 private:
  void step();
  void perform(const ScriptAction& a);
  std::optional<Vec2> pixelOf(const ScriptTarget& t);
  // An action that could not be done: one log line and a "script" line in the trace with its `fault`.
  void fault(const std::string& what);

  Engine& engine_;
  std::vector<ScriptAction> actions_;
  std::size_t next_ = 0;
  std::optional<double> seconds_;
  int faults_ = 0;
  std::function<Vec2()> screenSize_ = [] { return Vec2(540, 960); };
  std::function<bool(const std::string&)> screenshot_;
  std::function<bool(Object&)> press_;
  std::string rootName_;                 // the first part of a path taken under rootOf_, "Stage"
  std::function<Object*()> rootOf_;
  std::string doing_;  // the action being done, "tap at 1 s", for its faults
  std::optional<Vec2> releaseAt_;  // a tap's pointer goes up the frame after it went down
  struct Drag {
    Vec2 from, to;
    double start, seconds;
  };
  std::optional<Drag> drag_;
  void afterDrawing();
  std::vector<std::string> shots_;  // files to write once this frame is drawn
  bool drawHooked_ = false;
};

}  // namespace dw
