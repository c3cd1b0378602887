// Each engine's log hears its own scenes only: two engines in one process never see each other's lines or
// listeners, and an engine handed the program's log writes there.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace dw::test {
namespace {

class Talker : public Component {
 protected:
  void onCreated() override { log().write("created on " + object().name()); }
};

struct Heard {
  explicit Heard(Log& log) : log(log) {
    log.setToStderr(false);
    id = log.addListener([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~Heard() { log.removeListener(id); }
  Log& log;
  int id;
  std::vector<std::string> lines;
};

TEST(EngineLog, TwoEnginesSideBySideNeverHearEachOther) {
  Engine one, two;
  Heard inOne(one.log()), inTwo(two.log());
  one.scene().createObject("A").addComponent<Talker>();
  two.scene().createObject("B").addComponent<Talker>();
  // A line of the engine itself: a routine refused on an inactive object.
  Object& idle = two.scene().createObject("Idle");
  idle.setActive(false);
  EXPECT_EQ(idle.addComponent<Talker>().startRoutine([]() -> Routine { co_return; }()), 0u);
  EXPECT_EQ(inOne.lines, (std::vector<std::string>{"created on A"}));
  EXPECT_EQ(inTwo.lines, (std::vector<std::string>{"created on B", "Routine not started: object \"Idle\" is inactive"}));
}

TEST(EngineLog, AnEngineHandedALogWritesThereAndKeepsNoneOfItsOwn) {
  Log program;
  Heard heard(program);
  {
    Engine engine(program);
    EXPECT_EQ(&engine.log(), &program);
    engine.scene().createObject("C").addComponent<Talker>();
  }
  Engine other;
  other.log().setToStderr(false);
  other.scene().createObject("D").addComponent<Talker>();
  EXPECT_EQ(heard.lines, (std::vector<std::string>{"created on C"})) << "the handed log outlives its engine";
}

}  // namespace
}  // namespace dw::test
