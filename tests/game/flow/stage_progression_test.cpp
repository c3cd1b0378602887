// Stage progression: restart, next with the loop back to the later stages, back, the new-object
// tutorials, the order of a restart (stage switched off and on before Reset), and a delayed failure.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "game/flow/saved_keys.h"
#include "platform/haptics/haptics.h"
#include "tests/game/flow/flow_test_support.h"

using namespace dw::game;

namespace flow_test {
namespace {

// The last index is 79, and advancing beyond it loops back to index 39.
constexpr int gameStageCount = 80;

// ClearThenNext is one move because the clear is what advances the progress; the next button then
// brings the new stage on screen.
enum class Move { Restart, ClearThenNext, Back };

// The index picks the stage object, while the running number feeds the label. They drift apart
// after a loop or a step back, so a case gives both explicitly.
struct MoveCase {
  const char* name;
  int stageCount;
  int startIndex;
  int startNumber;
  Move move;
  int index;         // stageLevel afterwards
  int number;        // facebookStageLevel afterwards
  int active;        // the one stage switched on
  const char* label;
  int resets;        // raises of Reset
  std::vector<int> tutorials;  // started after the first frame
};

class StageMoves : public ::testing::TestWithParam<MoveCase> {};

// Stores the starting progress, plays the first frame, makes one move and compares the whole state
// afterwards. Index and active stage are checked separately, because between a clear and the next
// button the old stage is still the one switched on.
TEST_P(StageMoves, LeaveOneStageOnWithTheIndexNumberAndLabelOfTheMove) {
  const MoveCase& c = GetParam();
  TempDir dir;
  LogCapture logs;
  dw::PrefsDatabase prefs(dir.path(), logs.log());
  store(prefs, c.startIndex, c.startNumber);
  FlowGame game(logs.log(), dir.path(), &prefs, c.stageCount);
  game.firstFrame();
  ASSERT_EQ(game.activeStage(), c.startIndex);
  // A copy, not a reference, since the tutorial's list may grow during the move.
  const std::vector<int> tutorialsAtStart = game.tutorial->started();
  int resets = 0;
  struct Counter {
    int* n;
    void hit() { ++*n; }
  } counter{&resets};
  game.stageManager->Reset.add(&counter, &Counter::hit);

  switch (c.move) {
    case Move::Restart: game.stageManager->OnResetBtn(); break;
    case Move::ClearThenNext:
      game.game->OnClearStage();
      EXPECT_EQ(game.activeStage(), c.startIndex) << "the cleared stage stays on screen until next";
      game.stageManager->OnNextBtn();
      break;
    case Move::Back: game.stageManager->OnBackBtn(); break;
  }
  // Gives the move one frame to take effect before anything is compared.
  game.engine().runFrames(1);

  EXPECT_EQ(game.stageManager->stageLevel, c.index);
  EXPECT_EQ(game.stageManager->facebookStageLevel, c.number);
  EXPECT_EQ(game.activeStage(), c.active);
  EXPECT_EQ(game.label(), c.label);
  EXPECT_EQ(resets, c.resets);
  // Drops the tutorials begun on the first frame, leaving those the move itself started. A restart
  // at index 3, for instance, has already begun tutorial 3 at start-up, and the expected remainder
  // is empty.
  std::vector<int> later(game.tutorial->started().begin() + static_cast<long>(tutorialsAtStart.size()),
                         game.tutorial->started().end());
  EXPECT_EQ(later, c.tutorials);
  // `counter` is destroyed before `game`, so the event must let go of it first.
  game.stageManager->Reset.remove(&counter, &Counter::hit);
}

// The case names become test names, so they must be unique and hold only letters, digits or
// underscores. In the loop cases the index goes from 79 to 39 while the number counts on, 80 to 81
// or 122 to 123. A step back from index 5 gives 4 but leaves number 9 alone, so the label does not
// change.
INSTANTIATE_TEST_SUITE_P(
    Progression, StageMoves,
    ::testing::Values(
        MoveCase{"RestartKeepsTheStageAndStartsNoTutorial", 5, 3, 4, Move::Restart, 3, 4, 3, "Level 4", 1, {}},
        MoveCase{"NextShowsTheClearedStagesSuccessor", 5, 0, 1, Move::ClearThenNext, 1, 2, 1, "Level 2", 1, {1}},
        MoveCase{"NextStartsTheTutorialOfItsStage", 20, 17, 18, Move::ClearThenNext, 18, 19, 18, "Level 19", 1, {6}},
        MoveCase{"NextAfterTheLastStageLoopsTo39", gameStageCount, 79, 80, Move::ClearThenNext, 39, 81, 39,
                 "Level 81", 1, {}},
        MoveCase{"NextOnALaterLoopCountsOn", gameStageCount, 79, 122, Move::ClearThenNext, 39, 123, 39, "Level 123",
                 1, {}},
        MoveCase{"BackOnTheFirstStageDoesNothing", 5, 0, 1, Move::Back, 0, 1, 0, "Level 1", 0, {}},
        MoveCase{"BackKeepsTheRunningNumber", 8, 5, 9, Move::Back, 4, 9, 4, "Level 9", 1, {}},
        MoveCase{"BackOnTheLastListedStage", 8, 7, 8, Move::Back, 6, 8, 6, "Level 8", 1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

class StageStart : public FreshInstallTest {};

TEST_F(StageStart, ShowsTheStoredStageAndStartsItsTutorialOnTheFirstFrameOnly) {
  struct Case {
    int index;
    std::optional<int> tutorial;
  };
  // Tutorial numbers do not follow stage order: index 6 starts 5, index 9 starts 4 and index 13
  // starts 2. Indices 0, 2 and 19 have none and sit next to ones that do, which would reveal a
  // lookup that is off by one.
  const Case cases[] = {{0, {}}, {1, 1}, {2, {}}, {3, 3}, {6, 5}, {9, 4}, {13, 2}, {18, 6}, {19, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stage index " + std::to_string(c.index));
    // These locals hide the fixture's members of the same names, so a case starts from a directory
    // of its own.
    TempDir dir;
    LogCapture logs;
    dw::PrefsDatabase prefs(dir.path(), logs.log());
    store(prefs, c.index, c.index + 1);
    FlowGame game(logs.log(), dir.path(), &prefs, 20);
    // The label is ready once the game is constructed, whereas the stage and its tutorial wait for
    // the first frame.
    EXPECT_EQ(game.label(), "Level " + std::to_string(c.index + 1));
    EXPECT_EQ(game.activeStage(), -1) << "no stage before the first frame";
    game.firstFrame();
    EXPECT_EQ(game.activeStage(), c.index);
    const std::vector<int> expected = c.tutorial ? std::vector<int>{*c.tutorial} : std::vector<int>{};
    EXPECT_EQ(game.tutorial->started(), expected);
    EXPECT_EQ(game.stageManager->NewObjBG->activeSelf(), c.tutorial.has_value());
    EXPECT_EQ(game.stageManager->tutoImage->activeSelf(), c.tutorial.has_value());
    game.stageManager->OnResetBtn();
    game.engine().runFrames(1);
    EXPECT_EQ(game.tutorial->started(), expected) << "a restart does not start it again";
  }
}

TEST_F(StageStart, AStoredIndexPastTheLastStageStartsWhereTheAdvanceWouldGo) {
  // Index 80 is one past the last stage. The start brings it to 39, as an advance would, and
  // leaves the running number at 81.
  store(prefs, 80, 81);  // a run that ended on the clear screen of the last stage
  FlowGame game(logs.log(), dir.path(), &prefs, gameStageCount);
  game.firstFrame();
  EXPECT_EQ(game.stageManager->stageLevel, 39);
  EXPECT_EQ(game.stageManager->facebookStageLevel, 81);
  EXPECT_EQ(game.activeStage(), 39);
  EXPECT_EQ(game.label(), "Level 40");  // creation labels by index; the first restart shows 81
  game.stageManager->OnResetBtn();
  EXPECT_EQ(game.label(), "Level 81");
}

class StageRestart : public FreshInstallTest {};

TEST_F(StageRestart, SwitchesTheStageOffAndOnBeforeReset) {
  struct Case {
    const char* name;
    int start;
    // A pointer to member lets one loop body drive both buttons.
    void (StageManager::*move)();
    std::vector<std::string> journal;
  };
  // The journal records the switching and Reset in the order they happen, so comparing the whole
  // list checks the order as well. In the back case stage 4 is already on when Reset is raised,
  // while the second number still reads 5; Reset listeners run in that state.
  const Case cases[] = {
      {"restart", 3, &StageManager::OnResetBtn, {"disabled 3", "enabled 3", "Reset 3 at 3"}},
      {"back", 5, &StageManager::OnBackBtn, {"disabled 5", "enabled 4", "Reset 4 at 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    LogCapture logs;
    dw::PrefsDatabase prefs(dir.path(), logs.log());
    store(prefs, c.start, c.start + 1);
    FlowGame game(logs.log(), dir.path(), &prefs, 8);
    game.firstFrame();
    // Start-up writes entries of its own, so the journal is emptied just before the move.
    game.journal.clear();
    (game.stageManager->*c.move)();
    EXPECT_EQ(game.journal, c.journal);
  }
}

TEST_F(StageRestart, NextSwitchesTheClearedStageOffThenTheNewOneOnBeforeReset) {
  store(prefs, 79, 80);
  FlowGame game(logs.log(), dir.path(), &prefs, gameStageCount);
  game.firstFrame();
  game.game->OnClearStage();
  // Emptied after the clear, so the list holds only what the next button does.
  game.journal.clear();
  game.stageManager->OnNextBtn();
  // Stage 38 is already off after the loop, so only 79 goes off.
  EXPECT_EQ(game.journal, (std::vector<std::string>{"disabled 79", "enabled 39", "Reset 39 at 39"}));
}

TEST_F(StageRestart, TheInGameButtonRestartsOnlyWhileTheClearPointIsUp) {
  FlowGame game(logs.log(), dir.path(), &prefs, 3);
  game.firstFrame();
  dw::platform::Haptics& haptics = dw::platform::Haptics::of(game.engine());
  game.journal.clear();
  game.stageManager->OnUIResetBtn();
  // Three entries make up one full restart: stage off, stage on, Reset.
  EXPECT_EQ(game.journal.size(), 3u);
  EXPECT_EQ(haptics.played(dw::platform::HapticImpact::Medium), 1);

  // The in-game button looks at the clear point of the current stage; with it inactive, the press
  // must leave the journal empty.
  game.stages.child(0)->findChild("ClearPoint")->setActive(false);  // the boat has arrived
  game.journal.clear();
  game.stageManager->OnUIResetBtn();
  EXPECT_TRUE(game.journal.empty());

  // With vibration off the restart still happens, without the tap.
  game.stages.child(0)->findChild("ClearPoint")->setActive(true);
  game.ui->VibratOnOff = 1;
  game.stageManager->OnUIResetBtn();
  EXPECT_EQ(game.journal.size(), 3u);
  // The haptics count is cumulative, so still 1 means this restart added none.
  EXPECT_EQ(haptics.played(dw::platform::HapticImpact::Medium), 1);
}

TEST(StageFailure, ADelayedFailureIsRaisedWhenItsWaitEnds) {
  TempDir dir;
  LogCapture logs;
  FlowGame game(logs.log(), dir.path(), nullptr, 3);
  game.firstFrame();
  int fails = 0;
  struct Counter {
    int* n;
    void hit() { ++*n; }
  } counter{&fails};
  game.stageManager->FailStage.add(&counter, &Counter::hit);

  // Even a zero delay is not raised inside the call; it waits for the next frame.
  game.stageManager->FailStageDelayStart(0);
  EXPECT_EQ(fails, 0) << "not in the frame it was asked";
  game.engine().runFrames(1);
  EXPECT_EQ(fails, 1);

  // A restart during the wait does not call it off.
  game.stageManager->FailStageDelayStart(0.5f);
  game.stageManager->OnResetBtn();
  // At 30 frames a second, 14 frames make about 0.467 s, short of the 0.5 s wait; the fifteenth
  // reaches it and raises the failure.
  game.engine().runFrames(14, 30);
  EXPECT_EQ(fails, 1);
  game.engine().runFrames(1, 30);
  EXPECT_EQ(fails, 2);
  // One more second shows that the delayed failure fires once and does not repeat.
  game.engine().runFor(1);
  EXPECT_EQ(fails, 2);
  game.stageManager->FailStage.remove(&counter, &Counter::hit);
}

}  // namespace
}  // namespace flow_test
