/*
 * Switches the children of `stageList` on and off so that the one at the current index is played,
 * and keeps label, tutorials and listeners in step. Start, restart, next and back all go through
 * setStage, which also clears the fail cause and records the stage shown. The index is not
 * advanced here: GameManager::OnClearStage moves it at the clear, and OnNextBtn then only shows
 * the stage it names. `Reset` is raised after the switch, so listeners find the new stage already
 * active.
 */
#include "game/flow/stage_manager.h"

#include <array>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/app/trace.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/text.h"
#include "game/flow/ads_manager.h"
#include "game/flow/saved_keys.h"
#include "game/flow/tuto_obj_tween.h"
#include "game/flow/ui_manager.h"
#include "game/services/game_stores.h"
#include "platform/haptics/haptics.h"

namespace dw::game {

namespace {

// Stage index at which a new kind of object is introduced, and the tutorial that shows it.
constexpr std::array<std::pair<int, int>, 6> tutorialSchedule{{{1, 1}, {3, 3}, {6, 5}, {9, 4}, {13, 2}, {18, 6}}};

}  // namespace

void StageManager::describe(dw::TypeBuilder<StageManager>& t) {
  t.field("stageTextShadow", &StageManager::stageTextShadow);
  t.field("stageList", &StageManager::stageList);
  t.field("tutoObjTween", &StageManager::tutoObjTween);
  t.field("NewObjBG", &StageManager::NewObjBG);
  t.field("tutoBG", &StageManager::tutoBG);
  t.field("tutoImage", &StageManager::tutoImage);
  t.handler("OnResetBtn", &StageManager::OnResetBtn);
  t.handler("OnUIResetBtn", &StageManager::OnUIResetBtn);
  t.handler("OnNextBtn", &StageManager::OnNextBtn);
  t.handler("OnBackBtn", &StageManager::OnBackBtn);
}

// Only the scheduled stages have one: index 6 gives tutorial 5, index 7 gives nothing.
std::optional<int> StageManager::tutorialAt(int index) {
  for (const auto& [stage, tutorial] : tutorialSchedule)
    if (stage == index) return tutorial;
  return std::nullopt;
}

void StageManager::onCreated() {
  claimInstance();
  dw::ScrambledPrefs* store = GameStores::of(engine()).scrambled();
  // Without a store the game starts at index 0 with running number 1, the same as a first run.
  stageLevel = store ? store->getInt(saved_keys::StageLevel, 0) : 0;
  // A run that ended on the clear screen of the last stage stored the index after it, which names no
  // stage; start where the advance would have gone. The store keeps 80 until the next clear or quit.
  if (stageLevel == wrapFrom) stageLevel = wrapTo;
  setLabel(stageLevel + 1);
  facebookStageLevel = store ? store->getInt(saved_keys::FaceBookStageLevel, 1) : 1;
}

void StageManager::onFirstFrame() {
  // Switching off first makes a stage that the scene file left active go through its disable and
  // enable handlers like a restarted one.
  setStage(stageLevel, false);
  setStage(stageLevel, true);
  if (auto tutorial = tutorialAt(stageLevel)) OnNewObjTutorial(*tutorial);
}

void StageManager::OnNewObjTutorial(int num) {
  // The tween and the three objects are each optional; a missing one is skipped and the others
  // still appear.
  if (tutoObjTween) tutoObjTween->startRoutine(&TutoObjTween::StartTween, num);
  for (dw::Ref<dw::Object>* part : {&NewObjBG, &tutoBG, &tutoImage})
    if (*part) (*part)->setActive(true);
}

void StageManager::OnResetBtn() {
  tapFeedback();
  setStage(stageLevel, false);
  setStage(stageLevel, true);
  Reset.raise();
  setLabel(facebookStageLevel);
}

void StageManager::OnUIResetBtn() {
  if (scene().find("ClearPoint")) OnResetBtn();
}

void StageManager::OnNextBtn() {
  tapFeedback();
  // An index equal to the count is let through, because clearing the last stage leaves it there:
  // with 80 stages it reads 80 and wraps below.
  if (stageCount() < stageLevel) return;
  // Traced from 80: stage 79, the one just cleared, goes off and the index becomes 39. The common
  // lines below then switch off 38, which is not the stage showing, and switch on 39.
  if (stageLevel == wrapFrom) {
    setStage(wrapFrom - 1, false);
    stageLevel = wrapTo;
  }
  setStage(stageLevel - 1, false);
  setStage(stageLevel, true);
  Reset.raise();
  setLabel(facebookStageLevel);
  if (auto tutorial = tutorialAt(stageLevel)) OnNewObjTutorial(*tutorial);

  dw::ScrambledPrefs* store = GameStores::of(engine()).scrambled();
  // The default of 2 makes an absent key count as done, so this step runs only after a clear has
  // written 1, and the 2 written next keeps later advances from repeating it.
  if (store && store->getInt(saved_keys::AdsCheckPoint, 2) == 1) {
    store->setInt(saved_keys::AdsCheckPoint, 2);
    if (AdsManager* ads = AdsManager::instance(engine())) {
      ads->LoadBannerAtFirst();
      ads->ShowBanner();
    }
    if (UIManager* ui = UIManager::instance(engine())) ui->OnSkipRVBtn();
  }
}

void StageManager::OnBackBtn() {
  // Refuses at index 0, which has no earlier stage, and at an index past the last child, as after
  // clearing the final stage.
  if (stageLevel < 1 || stageCount() <= stageLevel) return;
  setStage(stageLevel, false);
  setStage(stageLevel - 1, true);
  // The earlier stage's enable handlers and the Reset listeners still see the index being left.
  Reset.raise();
  --stageLevel;
  setLabel(facebookStageLevel);
}

void StageManager::FailStageDelayStart(float delayValue) { startRoutine(&StageManager::FailStageDelay, delayValue); }

dw::Routine StageManager::FailStageDelay(float delayValue) {
  co_await dw::waitSeconds(delayValue);
  // Carries no cause with it; listeners that want one read failCause.
  FailStage.raise();
}

void StageManager::tapFeedback() {
  UIManager* ui = UIManager::instance(engine());
  if (ui && ui->VibratOnOff == 0) dw::platform::Haptics::of(engine()).impact(dw::platform::HapticImpact::Medium);
}

void StageManager::setStage(int index, bool active) {
  // Done before the index check, so the cause is cleared even when no stage is found to switch on.
  if (active) failCause = FailCause::None;
  // An index outside the list switches nothing rather than addressing a stage that is not there.
  if (!stageList || index < 0) return;
  // Negative indices had to be turned away first, since the cast would make -1 a huge unsigned
  // number.
  dw::Object* stage = stageList->child(static_cast<std::size_t>(index));
  if (!stage) return;
  stage->setActive(active);
  if (active) {
    nlohmann::json shown;
    shown["index"] = index;
    shown["number"] = facebookStageLevel;
    dw::Trace::of(engine()).record("stage", shown);
  }
}

void StageManager::setLabel(int number) {
  if (stageTextShadow) stageTextShadow->text = levelText(number);
}

// Between a clear and the advance this is already the next stage, while the cleared one is still
// active.
dw::Object* StageManager::currentStage() const {
  return stageList && stageLevel >= 0 ? stageList->child(static_cast<std::size_t>(stageLevel)) : nullptr;
}

int StageManager::stageCount() const { return stageList ? static_cast<int>(stageList->childCount()) : 0; }

}  // namespace dw::game
