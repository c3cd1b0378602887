// Background scene loads with held activation, start-up hooks, and resources by name.

#include "engine/runtime/scene_loading.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/resources.h"
#include "engine/runtime/startup.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

namespace dw::test {
namespace {

namespace fs = std::filesystem;

class Marker : public Component {
 public:
  // Static because the loader makes the component from JSON and the test holds no reference to it;
  // being shared by the whole process, it must be reset in SetUp.
  static inline int created = 0;
  void onCreated() override { ++created; }
};

// Waits for a load from an object that survives the change, as a splash screen does.
class Waiter : public Component {
 public:
  // Must be set before Wait is started, since the routine awaits it straight away.
  std::shared_ptr<SceneLoadOperation> op;
  std::string sawScene;
  Routine Wait() {
    co_await waitFor(op);
    // The scene is asked for after the wait, so this yields the scene the object has been carried
    // into, not the one where the routine began.
    sawScene = scene().name();
  }
};

class SceneLoads : public ::testing::Test {
 protected:
  void SetUp() override {
    // Scene files name component types as text, so this must run before any load; "Nope" in
    // broken.json is left unregistered, which is what makes that load fail.
    registerComponent<Marker>(engine.components(), "LoadTestMarker");
    Marker::created = 0;
    // Process id and test name together keep the folders of parallel test runs apart, so that one
    // TearDown cannot remove another's files.
    dir = fs::temp_directory_path() / ("dw-load-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "scenes");
    write("scenes/next.json",
          R"({"scene": "Next", "objects": [{"name": "M", "components": [{"type": "LoadTestMarker"}]}]})");
    write("scenes/broken.json", R"({"scene": "Broken", "objects": [{"name": "M", "components": [{"type": "Nope"}]}]})");
    loading.setContentDir(dir);
    engine.log().setToStderr(false);
  }
  void TearDown() override {
    engine.log().setToStderr(true);
    fs::remove_all(dir);
  }
  void write(const std::string& rel, const std::string& text) {
    fs::create_directories((dir / rel).parent_path());
    // The temporary stream closes at the end of this statement, so the text is on disk before a
    // load can read it.
    std::ofstream(dir / rel) << text;
  }
  // Runs frames until the load has read its files (the worker is real, so this may take a few frames).
  void runUntilLoaded(const SceneLoadOperation& op) {
    // The limit of 500 rounds turns a load that never finishes into a failed assertion instead of
    // a hang; the short sleep gives the worker thread time to read.
    for (int i = 0; i < 500 && !op.loaded(); ++i) {
      engine.frame(1.0 / 60);
      if (!op.loaded()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(op.loaded());
  }

  fs::path dir;
  Engine engine;
  // Bound to this fixture's engine, so engine must be declared above it.
  SceneLoading& loading = SceneLoading::of(engine);
};

TEST_F(SceneLoads, AHeldLoadWaitsForReleaseThenActivatesAtTheEndOfThatFrame) {
  Object& keep = engine.scene().createObject("Keep");
  keep.markSurvivesSceneChange();
  Waiter& w = keep.addComponent<Waiter>();
  // The false holds activation back: the files are read, but the scene stays as it is until
  // allowActivation is called.
  w.op = loading.loadAsync("next", false);
  w.startRoutine(&Waiter::Wait);

  runUntilLoaded(*w.op);
  engine.runFrames(5);
  EXPECT_EQ(engine.scene().name(), "Empty") << "finished but held";
  EXPECT_EQ(Marker::created, 0);
  EXPECT_FALSE(w.op->isDone());

  w.op->allowActivation();
  engine.frame(1.0 / 60);
  // The scene is named after the requested name, "next", and not after the "Next" written inside
  // the file.
  EXPECT_EQ(engine.scene().name(), "next");
  EXPECT_EQ(Marker::created, 1);
  EXPECT_TRUE(w.op->isDone());
  EXPECT_NE(engine.scene().find("Keep"), nullptr) << "the survivor came along";
  // Activation comes at the end of a frame, so the routine waiting for it needs one more frame to
  // resume.
  engine.frame(1.0 / 60);
  EXPECT_EQ(w.sawScene, "next") << "the waiting routine resumed in the new scene";
}

TEST_F(SceneLoads, AnAllowedLoadActivatesAsSoonAsItsFilesAreRead) {
  auto op = loading.loadAsync("next");
  runUntilLoaded(*op);
  EXPECT_EQ(engine.scene().name(), "next");
}

TEST_F(SceneLoads, AFileThatDoesNotLoadFailsTheFrameThatWouldActivateIt) {
  auto op = loading.loadAsync("broken");
  // broken.json is well-formed JSON, so the error does not come from loadAsync but out of
  // engine.frame, on the thread that runs the frames; the throw also ends the loop early.
  EXPECT_THROW(
      {
        for (int i = 0; i < 500; ++i) {
          engine.frame(1.0 / 60);
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
      },
      SceneLoadError);
  EXPECT_FALSE(op->isDone());
}

TEST_F(SceneLoads, NamesAndFilesBothName) {
  // A bare name is expanded to a file in scenes/, while a path to a .json file passes unchanged.
  EXPECT_EQ(SceneLoading::sceneFile("game"), "scenes/game.json");
  EXPECT_EQ(SceneLoading::sceneFile("tests/odd.json"), "tests/odd.json");
  loading.load("scenes/next.json");
  // No frame is run here: load, unlike loadAsync, has changed the scene by the time it returns.
  EXPECT_EQ(engine.scene().name(), "next");
}

TEST(StartupHooks, RunOnceInTheOrderRegistered) {
  std::vector<int> order;
  Engine engine;
  Engine other;
  // Records -1 if the hook is handed a different engine from the one it was registered for.
  addStartupHook(engine, [&](Engine& started) { order.push_back(&started == &engine ? 1 : -1); });
  addStartupHook(other, [&](Engine&) { order.push_back(9); });
  addStartupHook(engine, [&](Engine&) { order.push_back(2); });
  runStartupHooks(engine);
  // The second run must add nothing, as hooks that have run are used up; those of the other engine
  // stay pending until its own run.
  runStartupHooks(engine);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  runStartupHooks(other);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 9}));
}

TEST(ResourcesByName, ReadsJsonAndRefusesNamesOutsideTheFolder) {
  const fs::path dir = fs::temp_directory_path() / ("dw-res-" + std::to_string(::getpid()));
  fs::create_directories(dir / "resources");
  std::ofstream(dir / "resources" / "VideoList.json") << R"({"videos": [1, 2]})";
  std::ofstream(dir / "resources" / "Bad.json") << "{ nope";
  // This file exists and is valid JSON but lies beside the resources folder, so "../secret" can be
  // refused only for its path, not for being absent or malformed.
  std::ofstream(dir / "secret.json") << "{}";
  Log log;
  Resources res(dir, log);
  std::vector<std::string> lines;
  log.setToStderr(false);
  int id = log.addListener([&](std::string_view l) { lines.emplace_back(l); });
  auto list = res.json("VideoList");
  ASSERT_TRUE(list);
  EXPECT_EQ((*list)["videos"].size(), 2u);
  EXPECT_FALSE(res.json("Missing"));
  EXPECT_FALSE(res.json("Bad"));
  EXPECT_FALSE(res.json("../secret"));
  log.removeListener(id);
  // A missing file, a malformed one and a name leading outside each log one line and give an empty
  // result; the successful read logs none.
  EXPECT_EQ(lines.size(), 3u) << "one line for each refusal";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace dw::test
