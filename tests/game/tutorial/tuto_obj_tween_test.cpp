// The new-object tutorials: each demonstration's moving part and its cycle, the parts restarted each
// cycle, the pointing hand, the tap prompt, closing the panel, unknown numbers and missing parts.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/flow/stage_resettable.h"
#include "game/flow/tuto_obj_tween.h"
#include "game/flow/ui_manager.h"
#include "tests/support/scratch.h"

using namespace dw::game;

namespace {

using dw::Object;
using dw::Vec3;

/// Writes "<name> on" and "<name> off" to a shared journal as its object is switched.
class Probe : public dw::Component {
 public:
  // Filled in only after the component is added, so a probe has to be added under a hidden object:
  // both handlers write through this pointer without checking it.
  std::vector<std::string>* journal = nullptr;
  std::string name;

 protected:
  void onEnabled() override { journal->push_back(name + " on"); }
  void onDisabled() override { journal->push_back(name + " off"); }
};

/// Stands in for the ice water: journals its resets too.
class IceWater : public Probe, public StageResettable {
 public:
  void ResetStage() override { journal->push_back(name + " reset"); }
};

bool near(const Vec3& a, const Vec3& b) { return glm::length(a - b) < 1e-3f; }
// A quaternion and its negative are the same turn, hence the absolute value. The dot product is
// the cosine of half the angle between the turns, so this accepts a difference of about half a
// degree.
bool same(const dw::Quat& a, const dw::Quat& b) { return std::abs(glm::dot(a, b)) > 1.0f - 1e-5f; }

/// The tutorial panel, lifted off the origin so local and world values differ, with its hand, the six
/// demonstration sets (hidden, as the scene leaves them) and the interface's tap text and close button.
class TutorialPanel : public ::testing::Test {
 public:
  static constexpr Vec3 panelAt{0.0f, 10.0f, 0.0f};

  TutorialPanel() {
    panel.transform().setPosition(panelAt);
    hand.setActive(false);
    tuto.totuHandTr = hand.ref();
    for (int n = 1; n <= 6; ++n) {
      Object& set = panel.createChild("set " + std::to_string(n));
      // Hidden before any probe is added, so no handler runs while its journal is still null and
      // the journal starts empty.
      set.setActive(false);
      // Slot n holds tutorial n. Slot 0 is left alone here; a later test fills it.
      tuto.tutoObjSet[static_cast<std::size_t>(n)] = set.ref();
    }
    // 1: a moving part and a restarted one.
    set(1).createChild("body").transform().setLocalPosition({1, 2, 3});
    // The tutorial finds its parts by child index, so the order of creation matters: the body is
    // child 0 and this one child 1.
    probe(set(1).createChild("restarted"), "r");
    // 2: a board whose eighth part holds the water and the lever; tilted, so local and world turns differ.
    Object& board = set(2).createChild("board");
    board.transform().setLocalEulerAngles({0, 0, 45});
    for (int i = 0; i < 8; ++i) board.createChild("part " + std::to_string(i));
    board.child(7)->createChild("water");
    // Reached as child 1 of child 7 of the board, with the water as child 0. Swapping the two
    // lines would swap their roles.
    board.child(7)->createChild("lever").transform().setLocalEulerAngles({0, 0, 30});
    // 3: a moving part and two restarted ones.
    set(3).createChild("body").transform().setLocalPosition({-4, 0, 1});
    probe(set(3).createChild("a"), "a");
    probe(set(3).createChild("b"), "b");
    // 4: the whole set restarts.
    probe(set(4), "set4");
    // 5: the moving part one level down, offset so its world and local positions differ, and the ice water.
    Object& holder = set(5).createChild("holder");
    holder.transform().setLocalPosition({2, 0, 0});
    holder.createChild("body").transform().setLocalPosition({1, 1, 0});
    Object& ice = set(5).createChild("ice");
    IceWater& water = ice.addComponent<IceWater>();
    water.journal = &journal;
    water.name = "ice";
    // 6: a turning part under a turned set.
    set(6).transform().setLocalEulerAngles({0, 30, 0});
    Object& turner = set(6).createChild("body");
    turner.transform().setLocalEulerAngles({0, 0, 10});
    probe(turner, "body6");

    for (Object* o : {&tapText, &closeBtn}) o->setActive(false);
    ui.tapText = tapText.ref();
    ui.tutoBtn = closeBtn.ref();
    // Lets a test close the tutorial through the interface, as UIManager's own close does.
    ui.tutoObjTween = tuto.ref<TutoObjTween>();
  }

  Object& set(int n) { return *tuto.tutoObjSet[static_cast<std::size_t>(n)]; }
  void probe(Object& o, const char* name) {
    Probe& p = o.addComponent<Probe>();
    p.journal = &journal;
    p.name = name;
  }
  // Tests read the set-up straight after this call, so the routine must run up to its first wait
  // inside startRoutine, before any frame passes.
  void start(int n) { tuto.startRoutine(&TutoObjTween::StartTween, n); }
  void run(double seconds) { engine.runFor(seconds); }
  /// Runs until `seconds` after `since` on the game clock.
  void runTo(double since, double seconds) { engine.runFor(since + seconds - engine.clock().time()); }

  dw::test::LogCapture logs;
  // Declared before the engine and so destroyed after it: a probe switched off while the scene is
  // torn down still has a journal to write to.
  std::vector<std::string> journal;
  dw::Engine engine{logs.log()};
  // The initializers run in order of declaration, so the engine comes before the objects made in
  // its scene, and each object before its components and children. The constructor body then finds
  // them all in place.
  Object& panel = engine.scene().createObject("Tutorial");
  TutoObjTween& tuto = panel.addComponent<TutoObjTween>();
  Object& hand = panel.createChild("hand");
  Object& tapText = engine.scene().createObject("tap text");
  Object& closeBtn = engine.scene().createObject("close button");
  UIManager& ui = engine.scene().createObject("Managers").addComponent<UIManager>();
};

TEST_F(TutorialPanel, StartShowsTheSetAndTheHandOnlyWhereItPoints) {
  for (int n = 1; n <= 6; ++n) {
    SCOPED_TRACE("tutorial " + std::to_string(n));
    start(n);
    EXPECT_EQ(tuto.m_totuNum, n);
    EXPECT_TRUE(set(n).activeSelf());
    // Closing leaves the hand as it is, so after tutorial 2 it is still on. Tutorial 3 passes only
    // if starting it hides the hand.
    EXPECT_EQ(hand.activeSelf(), n == 1 || n == 2 || n == 6);
    tuto.OnStopNewObjToturial();
    EXPECT_FALSE(set(n).activeSelf());
  }
  EXPECT_TRUE(logs.lines().empty());
}

// The frame in which a goal is checked. Both position kinds add the offset to the rest position in
// world space; the rotation is a final angle and takes no account of the rest turn.
enum class Goal { WorldPosition, LocalPosition, LocalRotation };

struct MoveCase {
  const char* name;
  int num;
  std::vector<std::size_t> path;  // child indices from the set down to the moving part
  Goal goal;
  Vec3 value;  // offset from the rest position, or Euler degrees of the local rotation
  double moves, arrives, cycle;  // seconds after the cycle starts
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MovingPart : public TutorialPanel, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(MovingPart, RestsUntilItsDelayReachesItsGoalAndIsPutBackEachCycle) {
  const MoveCase& c = GetParam();
  Object* found = &set(c.num);
  // For the lever, {0, 7, 1} goes from set 2 to the board, to its eighth part and then to the
  // lever.
  for (std::size_t i : c.path) found = found->child(i);
  Object& body = *found;
  // Taken while the set is still hidden, before the tutorial can touch the part.
  const Vec3 restPos = body.transform().position();
  const dw::Quat restRot = body.transform().rotation();
  const auto atRest = [&] { return near(body.transform().position(), restPos) && same(body.transform().rotation(), restRot); };
  const auto atGoal = [&] {
    switch (c.goal) {
      case Goal::WorldPosition: return near(body.transform().position(), restPos + c.value);
      // The rest position is a world one but the result is read locally. In set 5 the body rests
      // at world (3, 11, 0), so its local position must become (18, 11, 0), not (16, 1, 0).
      case Goal::LocalPosition: return near(body.transform().localPosition(), restPos + c.value);
      case Goal::LocalRotation: return same(body.transform().localRotation(), dw::quatFromEuler(c.value));
    }
    return false;
  };

  // Every sample is measured from this one instant, so frame rounding in one run does not add up
  // over the cycles.
  const double begun = engine.clock().time();
  start(c.num);
  for (int cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE("cycle " + std::to_string(cycle));
    // For tutorial 1 the first cycle is sampled at 2.7, 3.8, 4.85 and 4.95 s and the second at
    // 7.7, 8.8, 9.85 and 9.95 s. The rest check at 7.7 s is what proves that the part was put
    // back.
    const double at = begun + cycle * c.cycle;
    runTo(at, c.moves - 0.1);
    EXPECT_TRUE(atRest());
    runTo(at, (c.moves + c.arrives) / 2);
    EXPECT_FALSE(atRest());
    EXPECT_FALSE(atGoal());
    runTo(at, c.arrives + 0.05);
    EXPECT_TRUE(atGoal());
    runTo(at, c.cycle - 0.05);
    EXPECT_TRUE(atGoal()) << "holds its goal until the cycle ends";
  }
  EXPECT_TRUE(logs.lines().empty());
}

// The last three numbers of a case are when the move begins, when it arrives and how long the
// cycle lasts. Rotations are final angles: the body of set 6 rests at 10 degrees about z and must
// end at -90. Tutorial 4 has no case, as its set holds no moving part here. The last argument
// makes the case name part of the test name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tutorials, MovingPart,
    ::testing::Values(MoveCase{"SlidesTwentyAlongX", 1, {0}, Goal::WorldPosition, {20, 0, 0}, 2.8, 4.8, 5},
                      MoveCase{"LeverTurnsInItsOwnFrame", 2, {0, 7, 1}, Goal::LocalRotation, {0, -180, 90}, 3, 4, 6},
                      MoveCase{"SlidesTwentyAfterASecondAndAHalf", 3, {0}, Goal::WorldPosition, {20, 0, 0}, 1.5, 3.5, 6},
                      // Its world position plus 15 along x, reached as a local position.
                      MoveCase{"SlidesToAWorldPointTakenAsLocal", 5, {0, 0}, Goal::LocalPosition, {15, 0, 0}, 1, 3, 6},
                      MoveCase{"TurnsAQuarterInItsOwnFrame", 6, {0}, Goal::LocalRotation, {0, 0, -90}, 2, 4, 6}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TutorialPanel, PartsRestartInOrderAtEveryCycle) {
  using Lines = std::vector<std::string>;
  struct Case {
    int num;
    double cycle;
    Lines first;  // the set-up and the first cycle
    Lines again;  // every later cycle
  };
  // In tutorial 1 the first "r on" comes from showing the set, and the off and on after it from
  // the first cycle's restart. Tutorial 3 switches both parts off before either comes back on.
  const Case cases[] = {
      {1, 5, {"r on", "r off", "r on"}, {"r off", "r on"}},
      {3, 6, {"a on", "b on", "a off", "b off", "a on", "b on"}, {"a off", "b off", "a on", "b on"}},
      {4, 6, {"set4 on", "set4 off", "set4 on"}, {"set4 off", "set4 on"}},
      // The ice water is reset after its set is back on, every cycle.
      {5, 6, {"ice on", "ice off", "ice on", "ice reset"}, {"ice off", "ice on", "ice reset"}},
      // Set 6 is first switched on by its first cycle.
      {6, 6, {"body6 on"}, {"body6 off", "body6 on"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tutorial " + std::to_string(c.num));
    journal.clear();
    start(c.num);
    // No time has run yet, so the first cycle's restarts must already happen within the start.
    EXPECT_EQ(journal, c.first);
    journal.clear();
    // Just past one cycle, 5.02 s for tutorial 1, so exactly one further restart is in the
    // journal.
    run(c.cycle + 0.02);
    EXPECT_EQ(journal, c.again);
    tuto.OnStopNewObjToturial();
    // Closing hides the set, which makes the probes write lines that belong to no cycle.
    journal.clear();
  }
}

// The panel's lift of 10 tells the two frames apart. In tutorial 1 the hand starts at local y
// -0.7, which is world 9.3, and must end at world -0.7; a goal taken as local would leave it at
// 9.3.
TEST_F(TutorialPanel, HandPointsFromItsLocalStartToItsWorldGoal) {
  struct Case {
    int num;
    Vec3 from;  // local
    Vec3 to;    // world
    // Seconds after the start at which the hand's tween is over. It falls before the end of the
    // cycle, so a new cycle cannot have started the tween again when it is checked.
    double ends;
  };
  const Case cases[] = {{1, {47.7f, -0.7f, -3}, {50.22f, -0.7f, -3}, 4},
                        {2, {50, 0.5f, -3}, {49, 1.9f, -3}, 3},
                        {6, {50.15f, 0.87f, -3}, {50.15f, -4, -3}, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE("tutorial " + std::to_string(c.num));
    start(c.num);
    EXPECT_TRUE(near(hand.transform().localPosition(), c.from));
    run(c.ends - 0.1);
    EXPECT_TRUE(tuto.temp.isActive());
    // Now 0.05 s past the end: tutorial 1 is sampled at 3.9 and 4.05 s.
    run(0.15);
    EXPECT_FALSE(tuto.temp.isActive());
    EXPECT_TRUE(near(hand.transform().position(), c.to)) << "two restarts or an odd yoyo end on the goal";
    tuto.OnStopNewObjToturial();
  }
}

TEST_F(TutorialPanel, WaterShowsAsTheHandFinishesBeforeTheLeverTurns) {
  Object& water = *set(2).child(0)->child(7)->child(0);
  Object& lever = *set(2).child(0)->child(7)->child(1);
  const dw::Quat rest = lever.transform().rotation();
  start(2);
  // The water was created switched on, so it is the start that hides it.
  EXPECT_FALSE(water.activeSelf());
  run(2.95);
  EXPECT_FALSE(water.activeSelf());
  run(0.1);
  EXPECT_TRUE(water.activeSelf());
  // The turn runs from 3 to 4 s and this is 3.05 s. A dot product of 0.999 allows about five
  // degrees of turn.
  EXPECT_GT(std::abs(glm::dot(lever.transform().rotation(), rest)), 0.999f) << "the lever has hardly begun";
  // Brings the time to 6.05 s, just into the second cycle.
  run(3.0);
  EXPECT_FALSE(water.activeSelf()) << "hidden again by the next cycle";
}

TEST_F(TutorialPanel, StartingShowsTheTapTextAtThreeSecondsAndTheCloseButtonAtFour) {
  start(4);
  // The samples fall at 2.95, 3.05 and 4.05 s after the start.
  run(2.95);
  EXPECT_FALSE(tapText.activeSelf());
  run(0.1);
  EXPECT_TRUE(tapText.activeSelf());
  EXPECT_FALSE(closeBtn.activeSelf());
  run(1.0);
  EXPECT_TRUE(closeBtn.activeSelf());
}

TEST_F(TutorialPanel, ClosingMidCycleHidesTheSetAndStopsTheHandAtOnce) {
  Object& restarted = *set(1).child(1);
  start(1);
  run(1.0);
  const Vec3 handAt = hand.transform().position();
  // Drops the lines of the start, so that the final check sees only what closing and the time
  // after it wrote.
  journal.clear();
  ui.OffNewObjTutorial();
  EXPECT_FALSE(set(1).activeSelf());
  EXPECT_FALSE(tuto.temp.isActive());
  EXPECT_EQ(tuto.routineCount(), 0);
  EXPECT_TRUE(hand.activeSelf()) << "the hand is the panel's to hide";
  EXPECT_FALSE(tapText.activeSelf());
  // Runs to 7 s, past the 5 s mark where a surviving routine would have begun its second cycle.
  run(6.0);
  EXPECT_TRUE(near(hand.transform().position(), handAt));
  EXPECT_FALSE(set(1).activeSelf()) << "no later cycle brings it back";
  EXPECT_FALSE(restarted.activeInScene());
  EXPECT_EQ(journal, std::vector<std::string>{"r off"});
}

// Closing hides the slot of the last number started, which is 0 as long as none has been.
TEST_F(TutorialPanel, CloseBeforeAnyTutorialHidesSlotZeroOrNothing) {
  Object& zero = panel.createChild("slot 0");
  tuto.tutoObjSet[0] = zero.ref();
  tuto.OnStopNewObjToturial();
  EXPECT_FALSE(zero.activeSelf());
  tuto.tutoObjSet.clear();
  tuto.OnStopNewObjToturial();  // no slot at all: nothing to hide
}

TEST_F(TutorialPanel, TwoStartsPlaySideBySideAndCloseHidesTheLaterSet) {
  Object& body1 = *set(1).child(0);
  const Vec3 rest1 = body1.transform().position();
  start(1);
  // Leaves tutorial 1 just short of its second cycle at 5 s; the 0.15 s run below carries it to
  // 5.05 s while tutorial 3 is also playing.
  run(4.9);
  start(3);
  EXPECT_EQ(tuto.routineCount(), 2);
  run(0.15);
  EXPECT_TRUE(near(body1.transform().position(), rest1)) << "tutorial 1 still puts its own part back";
  tuto.OnStopNewObjToturial();
  EXPECT_EQ(tuto.routineCount(), 0);
  // Only the latest number is remembered, so closing stops both routines but hides set 3 alone.
  EXPECT_FALSE(set(3).activeSelf());
  EXPECT_TRUE(set(1).activeSelf());
}

TEST_F(TutorialPanel, AnUnknownNumberShowsTheHandAndThePromptAndEndsAfterASecond) {
  for (int n : {0, 7, -1}) {
    SCOPED_TRACE("number " + std::to_string(n));
    // The previous number left the hand on, so it is hidden again to show that this start switches
    // it on.
    hand.setActive(false);
    start(n);
    EXPECT_TRUE(hand.activeSelf());
    EXPECT_EQ(tuto.m_totuNum, n);
    run(0.95);
    EXPECT_EQ(tuto.routineCount(), 1);
    run(0.1);
    EXPECT_EQ(tuto.routineCount(), 0);
    for (int s = 1; s <= 6; ++s) EXPECT_FALSE(set(s).activeSelf()) << s;
  }
  EXPECT_TRUE(logs.lines().empty());
}

TEST_F(TutorialPanel, AMissingPartStopsItsTutorialWithOneLine) {
  struct Case {
    int num;
    std::function<void(TutorialPanel&)> breakIt;
    const char* line;
  };
  // All cases share one panel, so each damages a different tutorial, and the hand, which several
  // of them use, is taken away last. Each detached child is the last of its siblings; otherwise
  // the next one would move into its index and be taken for the missing part.
  const Case cases[] = {
      {1, [](TutorialPanel& p) { p.tuto.tutoObjSet[1] = nullptr; }, "tutorial 1 stops, its demonstration set (set 1) is missing"},
      {2, [](TutorialPanel& p) { p.set(2).child(0)->child(7)->child(1)->setParent(nullptr); },
       "tutorial 2 stops, its lever (child 1 of child 7 of child 0 of set 2) is missing"},
      {3, [](TutorialPanel& p) { p.set(3).child(2)->setParent(nullptr); },
       "tutorial 3 stops, its second restarted part (child 2 of set 3) is missing"},
      {5, [](TutorialPanel& p) { p.set(5).child(1)->setParent(nullptr); }, "tutorial 5 stops, its ice water (child 1 of set 5) is missing"},
      {6, [](TutorialPanel& p) { p.tuto.totuHandTr = nullptr; }, "tutorial 6 stops, its pointing hand (totuHandTr) is missing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tutorial " + std::to_string(c.num));
    logs.clear();
    c.breakIt(*this);
    start(c.num);
    // The routine ends within the start itself, before any time has run.
    EXPECT_EQ(tuto.routineCount(), 0);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_EQ(logs.lines()[0], std::string("TutoObjTween: ") + c.line);
    // Longer than the longest cycle, 6 s, so a tutorial that had gone on would have had time to
    // complain again.
    run(6.1);
    EXPECT_EQ(logs.lines().size(), 1u);
  }
}

TEST_F(TutorialPanel, APartDestroyedWhileItPlaysEndsTheTutorialAtTheNextCycle) {
  start(3);
  run(1.0);
  set(3).child(0)->destroy();
  // The part went at 1 s, before its slide was due at 1.5 s. This runs to 6.1 s, past the start of
  // the next cycle at 6 s, where the loss must be noticed and logged once.
  run(5.1);
  EXPECT_EQ(tuto.routineCount(), 0);
  EXPECT_EQ(logs.count("tutorial 3 stops, a part of set 3 was destroyed"), 1);
}

}  // namespace
