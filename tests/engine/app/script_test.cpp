// Scripted play and the trace: pointer actions land where the camera sees their targets, app actions
// reach components, bad scripts give one clear error, a crash runs nothing.

#include "engine/app/script_player.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/app/trace.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/event/event.h"
#include "engine/input/pointer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "tests/support/scratch.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

// Records what the pointer and the app did, frame by frame.
class Watcher : public Component {
 public:
  // Holds the app callbacks as words in call order, so a test can compare the whole sequence at
  // once.
  std::vector<std::string> seen;
  // Positions are read in the frame that reports the press or release. A press adds one entry
  // however long it is held, so the sizes count gestures as well as giving their places.
  std::vector<Vec2> downs, ups;
  void onFrame() override {
    Pointer& p = Pointer::of(engine());
    if (p.wentDown()) downs.push_back(p.position());
    if (p.wentUp()) ups.push_back(p.position());
  }
  void onFocusChanged(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  void onPaused() override { seen.push_back("pause"); }
  void onResumed() override { seen.push_back("resume"); }
  void onQuit() override { seen.push_back("quit"); }
};

// Each test loads a script into the player and then runs the engine. The script's effects are read
// back from the watcher, from the player's counters or from the trace file.
class Scripts : public ::testing::Test {
 protected:
  // The scene every script plays against: a tagged camera 20 units back from the plane z = 0, a
  // stage with one child, and the watcher. The stage stands at the origin, so Pin's local position
  // {2, 3, 0} is its world position too.
  void SetUp() override {
    engine.log().setToStderr(false);
    Object& cam = engine.scene().createObject("Camera");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 0, -20});
    camera = &cam.addComponent<Camera>();
    Object& stage = engine.scene().createObject("Stage");
    stage.createChild("Pin").transform().setLocalPosition({2, 3, 0});
    watcher = &engine.scene().createObject("Watcher").addComponent<Watcher>();
  }
  void TearDown() override { engine.log().setToStderr(true); }
  // Gives the expected pixel of a world point in a 540 by 960 window and drops the depth. The
  // tests compare it exactly with what the pointer reported, so the player has to project through
  // the same camera at the same window size.
  Vec2 pixel(const Vec3& world) {
    const Vec3 p = camera->worldToScreenPoint(world, {540, 960});
    return {p.x, p.y};
  }

  // The engine must stay declared before the player: members are initialised in order, and the
  // player is fetched from the engine.
  Engine engine;
  ScriptPlayer& player = ScriptPlayer::of(engine);
  Camera* camera = nullptr;
  Watcher* watcher = nullptr;
};

// Covers the ways to name a place: an object by its path, a bare world point, and a child by its
// index. "Stage/#0" is the first child of Stage, which is Pin, so the drag has to end on the same
// pixel the tap hit.
TEST_F(Scripts, TapsAndDragsLandWhereTheCameraSeesTheirTargets) {
  player.loadText(R"({"actions": [
    {"at": 0.5, "do": "tap", "object": "Stage/Pin"},
    {"at": 1.0, "do": "drag", "from": {"point": [0, 0, 0]}, "to": {"object": "Stage/#0"}, "seconds": 0.5}
  ]})", "inline");
  // Stops exactly at the tap's time, so an action that came a frame late would leave the list
  // empty here.
  engine.runFor(0.5);
  ASSERT_EQ(watcher->downs.size(), 1u) << "the tap is seen in the frame of its time";
  EXPECT_EQ(watcher->downs[0], pixel({2, 3, 0}));
  // Carries on to 2.5 s, past the end of the drag at 1.0 + 0.5 = 1.5 s. The tap gave one press and
  // one release and the drag adds one of each, hence two of both.
  engine.runFor(2);
  ASSERT_EQ(watcher->downs.size(), 2u);
  ASSERT_EQ(watcher->ups.size(), 2u);
  EXPECT_EQ(watcher->downs[1], pixel({0, 0, 0}));
  EXPECT_EQ(watcher->ups[1], pixel({2, 3, 0}));
  EXPECT_TRUE(player.finished());
}

TEST_F(Scripts, AppActionsReachLiveComponents) {
  // The pause at 0.2 is written before the focus at 0.1 on purpose: the expected list starts with
  // "blur", so actions must run by their time and not by their place in the script.
  player.loadText(R"({"actions": [
    {"at": 0.2, "do": "pause", "paused": true}, {"at": 0.1, "do": "focus", "focused": false},
    {"at": 0.3, "do": "pause", "paused": false}, {"at": 0.4, "do": "quit"}
  ]})", "inline");
  engine.runFor(1);
  EXPECT_EQ(watcher->seen, (std::vector<std::string>{"blur", "pause", "resume", "quit"})) << "in time order";
  EXPECT_TRUE(engine.quitting());
}

TEST_F(Scripts, ABadScriptGivesOneLineNamingThePlaceAndTheFault) {
  // A script, and a piece of text its error must contain: mostly the path of the wrong value
  // inside the JSON, otherwise the words for the fault.
  struct Bad {
    const char* text;
    const char* says;
  };
  // The cases go from the outside in: a wrong top level, text that does not parse, then single
  // fields of an action, then the run length. The index in a path counts from 0, so
  // "/actions/0/at" is the time of the first action. A point needs three numbers, and a length of
  // 0 seconds is refused just like a word.
  for (const Bad& b : {Bad{"{\"actions\": 3}", "/actions"}, Bad{"[1]", "/actions"}, Bad{"{nope", "invalid JSON"},
                       Bad{R"({"actions": [{"do": "tap", "point": [0,0,0]}]})", "/actions/0/at"},
                       Bad{R"({"actions": [{"at": 1, "do": "jump"}]})", "found \"jump\""},
                       Bad{R"({"actions": [{"at": 1, "do": "tap", "point": [0, 0]}]})", "/actions/0/point"},
                       Bad{R"({"actions": [{"at": 1, "do": "drag", "from": {"point": [0,0,0]}}]})", "\"from\" and \"to\""},
                       Bad{R"({"actions": [{"at": 1, "do": "focus"}]})", "/actions/0/focused"},
                       Bad{R"({"seconds": 0, "actions": []})", "/seconds"},
                       Bad{R"({"seconds": "ten", "actions": []})", "/seconds"}}) {
    try {
      player.loadText(b.text, "bad.json");
      // Reached only if nothing was thrown. This failure does not end the test, so the remaining
      // scripts are still tried.
      ADD_FAILURE() << "accepted: " << b.text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find("bad.json"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(b.says), std::string::npos) << e.what();
    }
  }
}

// Opening a FIFO waits for a writer and a device never ends: both must be refused before they are read.
TEST_F(Scripts, AScriptFileMustBeARegularFileOfBoundedSize) {
  TempDir dir("dw-script");
  const fs::path fifo = dir.path() / "fifo.json", big = dir.path() / "big.json";
  // A FIFO with no writer would block a plain open for reading, so a player that opened before
  // checking would hang here rather than fail.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // The stream is a temporary that is closed at the end of this statement, so the text is on disk
  // before the next line changes the size.
  std::ofstream(big) << R"({"actions": []})";
  // One byte over the limit of 1024 KiB, which pins the limit exactly. The file began as a valid
  // script, so its size is the reason expected in the message.
  fs::resize_file(big, 1024 * 1024 + 1);
  struct Bad {
    fs::path file;
    const char* found;
  };
  for (const Bad& b : {Bad{dir.path() / "none.json", "found none"}, Bad{dir.path(), "found a folder"},
                       Bad{fifo, "found something that is not a file"},
                       Bad{"/dev/zero", "found something that is not a file"}, Bad{big, "found a larger one"}}) {
    SCOPED_TRACE(b.file);
    try {
      player.load(b.file);
      ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
      // The whole message is compared, not just a part: the path, the fixed rule, then what was
      // found in its place.
      EXPECT_EQ(std::string(e.what()),
                b.file.string() + ": cannot be read: expected a regular file of at most 1024 KiB, " + b.found);
    }
  }
}

TEST_F(Scripts, ActionsThatCannotBeDoneAreCountedAndScreenshotsPastTheEndToo) {
  // A taker that returns false counts as a fault, so "refused.png" adds one and "taken.png" adds
  // none.
  player.setScreenshotTaker([](const std::string& file) { return file != "refused.png"; });
  // The first four actions each fail in their own way, the next two succeed, and the last lies
  // beyond the run length of 4 seconds.
  player.loadText(R"({"seconds": 4, "actions": [
    {"at": 0.1, "do": "tap", "object": "Stage/Gone"},
    {"at": 0.2, "do": "drag", "from": {"object": "Stage/Pin"}, "to": {"object": "Nowhere"}},
    {"at": 0.3, "do": "press", "object": "Stage/Pin"},
    {"at": 0.4, "do": "screenshot", "file": "refused.png"},
    {"at": 0.5, "do": "tap", "object": "Stage/Pin"},
    {"at": 0.6, "do": "screenshot", "file": "taken.png"},
    {"at": 9.0, "do": "screenshot", "file": "late.png"}
  ]})", "inline");
  EXPECT_EQ(player.seconds(), 4.0);
  // The latest action that is not a screenshot. Screenshots have their own latest time, which may
  // lie past the length the script asks for.
  EXPECT_EQ(player.lastPlayAt(), 0.5);
  EXPECT_EQ(player.lastScreenshotAt(), 9.0);
  engine.runFor(1);
  EXPECT_EQ(player.faults(), 4) << "the missing tap target, the drag's missing end, a press on no button, a refused file";
  // The drag has a valid start but no end, and it must not press at all: a press there would make
  // this 2.
  EXPECT_EQ(watcher->downs.size(), 1u) << "only the tap whose target exists";
  // Closing the run turns the screenshot still waiting at 9.0 into a fault, so 4 becomes 5, and
  // nothing is left to play.
  EXPECT_EQ(player.endRun(), 5) << "and the screenshot the run did not reach";
  EXPECT_TRUE(player.finished());
}

// A stage's events, as the stage manager owns them: their raises reach the trace of their engine.
class Events : public Component {
 public:
  Event reset{this, "Reset"};
};

TEST_F(Scripts, TheTraceHasOneJsonLinePerHappening) {
  // The process id keeps test processes running at the same time from writing to one file.
  const fs::path file = fs::temp_directory_path() / ("dw-trace-" + std::to_string(::getpid()) + ".jsonl");
  Trace& trace = Trace::of(engine);
  ASSERT_TRUE(trace.open(file));
  player.setScreenshotTaker([](const std::string&) { return true; });
  player.loadText(R"({"actions": [{"at": 0.1, "do": "screenshot", "file": "a.png"}]})", "inline");
  Events& stage = engine.scene().createObject("Stage").addComponent<Events>();
  engine.runFor(0.2);
  // From here each call should add one line, in this order, after the screenshot taken during the
  // run.
  stage.reset.raise();
  engine.log().write("hello");
  engine.changeScene("Next", {});
  std::ifstream in(file);
  std::vector<std::string> kinds;
  // Every line must be a complete JSON value by itself, as parse throws on anything else. The
  // trace has not been closed yet, so lines must reach the file as they happen.
  for (std::string line; std::getline(in, line);) kinds.push_back(nlohmann::json::parse(line).at("kind"));
  EXPECT_EQ(kinds, (std::vector<std::string>{"screenshot", "event", "log", "scene"}));
  fs::remove(file);
}

// A path under the player's root ("Stage/..." in the program) is found under whatever the root is at the
// moment of the action; an action whose target is not there is a "script" line of the trace naming it.
TEST_F(Scripts, APathRootIsTakenAtEachActionAndAMissingTargetIsTraced) {
  Object& list = engine.scene().createObject("List");
  Object& first = list.createChild("First");
  first.createChild("Pin").transform().setLocalPosition({-2, 1, 0});
  Object& second = list.createChild("Second");
  second.createChild("Pin").transform().setLocalPosition({1, -4, 0});
  Object* shown = &first;
  // The function captures the variable by reference, so each call sees what it points to by then.
  // A null result means there is no root, and paths under it find nothing.
  player.setPathRoot("Shown", [&] { return shown; });
  TempDir dir("dw-root");
  const fs::path file = dir.path() / "root.jsonl";
  ASSERT_TRUE(Trace::of(engine).open(file));
  player.loadText(R"({"actions": [
    {"at": 0.5, "do": "tap", "object": "Shown/Pin"}, {"at": 1.0, "do": "tap", "object": "Shown/Pin"},
    {"at": 1.5, "do": "tap", "object": "Shown/Nope"}, {"at": 2.0, "do": "press", "object": "Shown/Pin"},
    {"at": 2.5, "do": "tap", "object": "Shown/Pin"}
  ]})", "inline");
  // Covers only the tap at 0.5, while the root is First. The run up to 2.3 s then covers 1.0 to
  // 2.0 with Second, and the last run reaches 2.5 with no root.
  engine.runFor(0.7);
  shown = &second;
  engine.runFor(1.6);
  shown = nullptr;
  engine.runFor(1);
  ASSERT_EQ(watcher->downs.size(), 2u);
  EXPECT_EQ(watcher->downs[0], pixel({-2, 1, 0}));
  EXPECT_EQ(watcher->downs[1], pixel({1, -4, 0}));
  EXPECT_EQ(player.find("Shown"), nullptr) << "only paths under the root";
  std::ifstream in(file);
  std::vector<std::string> faults;
  for (std::string line; std::getline(in, line);)
    if (const auto j = nlohmann::json::parse(line); j.at("kind") == "script") faults.push_back(j.at("fault"));
  // The same path "Shown/Pin" worked at 0.5 and 1.0 and is missing at 2.5, which shows the root is
  // not remembered. Whole seconds are written without decimals, as in "2 s".
  EXPECT_EQ(faults, (std::vector<std::string>{"tap at 1.5 s: no object at \"Shown/Nope\"",
                                              "press at 2 s: \"Shown/Pin\" is not a button that can be pressed",
                                              "tap at 2.5 s: no object at \"Shown/Pin\""}));
}

TEST(ScriptCrash, EndsTheProcessAtOnceRunningNoHandler) {
  const fs::path marker = fs::temp_directory_path() / ("dw-crash-" + std::to_string(::getpid()));
  // A marker left by an earlier process with the same id would make the last check fail for no
  // reason.
  fs::remove(marker);
  // The crash ends a whole process, so it is played in a child, which builds its own engine after
  // the fork. The parent only waits and looks at how the child ended.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    struct Saver : Component {
      fs::path file;
      void onQuit() override { std::ofstream(file) << "saved"; }
    };
    Engine engine;
    ScriptPlayer& player = ScriptPlayer::of(engine);
    engine.scene().createObject("S").addComponent<Saver>().file = marker;
    player.loadText(R"({"actions": [{"at": 0.1, "do": "crash"}]})", "inline");
    // Should not return, as the crash comes at 0.1 s. If it did, the child would go on to exit
    // normally and the parent would see no signal.
    engine.runFor(1);
    engine.quit();
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // SIGKILL cannot be caught, so neither a signal handler nor a destructor gets a turn in the
  // child.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_FALSE(fs::exists(marker)) << "no quit handler ran";
}

}  // namespace
}  // namespace dw::test
