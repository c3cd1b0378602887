/*
 * Opens and closes the clear and fail screens on stage events, requests reward videos and applies
 * their rewards, times the tutorial panel's prompts and saves two settings. onFirstFrame
 * subscribes to the game and stage managers, and the destructor unsubscribes through the
 * references kept there. Both rewards end in startAdvance, whose delayed routine asks the stage
 * manager for the next stage. That pending routine is held in advance_, where 0 means none, and a
 * Reset cancels it.
 */
#include "game/flow/ui_manager.h"

#include <algorithm>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/text.h"
#include "game/flow/ads_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/saved_keys.h"
#include "game/flow/stage_manager.h"
#include "game/flow/tuto_obj_tween.h"
#include "game/services/game_stores.h"
#include "platform/haptics/haptics.h"

namespace dw::game {

void UIManager::describe(dw::TypeBuilder<UIManager>& t) {
  t.field("skipRvBtn", &UIManager::skipRvBtn);
  t.field("clearUI", &UIManager::clearUI);
  t.field("failUI", &UIManager::failUI);
  t.field("startCnt", &UIManager::startCnt);
  t.field("tutoObjTween", &UIManager::tutoObjTween);
  t.field("NewObjBG", &UIManager::NewObjBG);
  t.field("tutoBG", &UIManager::tutoBG);
  t.field("tutoImage", &UIManager::tutoImage);
  t.field("tutoBtn", &UIManager::tutoBtn);
  t.field("tapText", &UIManager::tapText);
  t.field("rewardCheckPoint", &UIManager::rewardCheckPoint);
  t.field("VibratOnOff", &UIManager::VibratOnOff);
  t.field("clearTextSet", &UIManager::clearTextSet);
  t.field("isSkip", &UIManager::isSkip);
  t.field("isFlag", &UIManager::isFlag);
  t.handler("StarRV", &UIManager::StarRV);
  t.handler("SkipRvBtn", &UIManager::SkipRvBtn);
  t.handler("OffNewObjTutorial", &UIManager::OffNewObjTutorial);
  t.handler("OnVibratBtn", &UIManager::OnVibratBtn);
  t.handler("OnOffAudioBtn", &UIManager::OnOffAudioBtn);
  t.handler("OnSkipRVBtn", &UIManager::OnSkipRVBtn);
}

// Uses the managers subscribed to, not the current shared instances; a manager destroyed earlier
// reads as null and is skipped.
UIManager::~UIManager() {
  if (StageManager* stages = stages_.get()) {
    stages->Reset.remove(this, &UIManager::OffFailUI);
    stages->FailStage.remove(this, &UIManager::OnFailUI);
    stages->Reset.remove(this, &UIManager::OffClearUI);
  }
  if (GameManager* game = game_.get()) game->ClearStage.remove(this, &UIManager::OnClearUI);
}

void UIManager::onCreated() {
  claimInstance();
  // The store keeps the inverse of isFlag: 0, which is also the default, reads as true.
  // OnOffAudioBtn writes the same coding, so the two must change together.
  if (dw::ScrambledPrefs* store = GameStores::of(engine()).scrambled())
    isFlag = store->getInt(saved_keys::AudioListen, 0) == 0;
}

void UIManager::onFirstFrame() {
  // In this order, so at a restart the clear screen closes before the fail screen.
  if (GameManager* game = GameManager::instance(engine())) {
    game->ClearStage.add(this, &UIManager::OnClearUI);
    game_ = game->ref<GameManager>();
  }
  if (StageManager* stages = StageManager::instance(engine())) {
    stages->Reset.add(this, &UIManager::OffClearUI);
    stages->FailStage.add(this, &UIManager::OnFailUI);
    stages->Reset.add(this, &UIManager::OffFailUI);
    stages_ = stages->ref<StageManager>();
  }
  if (dw::ScrambledPrefs* store = GameStores::of(engine()).scrambled())
    VibratOnOff = store->getInt(saved_keys::Vibrat, 0);
}

std::string UIManager::praiseText(int n) const {
  if (clearTextSet.empty()) return {};
  // Multiples of 5 take the first text, other numbers go by remainder of 3: 10 gives 0, 7 gives 1,
  // 8 gives 2. The extra +3 keeps a negative number in range, so -1 gives 2. With only two texts,
  // the clamp below turns index 2 into 1.
  const std::size_t i = n % 5 == 0 ? 0 : static_cast<std::size_t>(((n % 3) + 3) % 3);
  return clearTextSet[std::min(i, clearTextSet.size() - 1)];
}

void UIManager::OnClearUI() {
  if (clearUI.size() > 1 && clearUI[1]) {
    if (auto* text = clearUI[1]->getComponentInChildren<dw::ui::Text>(true)) {
      const StageManager* stages = StageManager::instance(engine());
      text->text = praiseText(stages ? stages->facebookStageLevel : 1);
    }
  }
  // A startCnt larger than the list is cut to its size, so the loop stays within clearUI.
  const int shown = std::min(startCnt, static_cast<int>(clearUI.size()));
  for (int i = 0; i < shown; ++i)
    if (!isSkip || (i != 6 && i != 7)) setClear(i, true);
  // The flag holds for one opening only, so the next normal clear shows elements 6 and 7 again.
  isSkip = false;
}

void UIManager::OffClearUI() {
  setAll(clearUI, false);
  // A startCnt set by the scene therefore lasts only until the first Reset; later openings use
  // screenElements.
  startCnt = screenElements;
  // An advance already made (the next button pressed during the wait) must not be followed by another.
  if (advance_ != 0) {
    stopRoutine(advance_);
    advance_ = 0;
  }
}

void UIManager::OnFailUI() {
  for (std::size_t i = 0; i < failUI.size(); ++i) {
    if (i == 4) {
      dw::ScrambledPrefs* store = GameStores::of(engine()).scrambled();
      // Element 4 appears only while the saved value is exactly 2; a missing store or entry leaves
      // it out, and the rest still show.
      if (!store || store->getInt(saved_keys::AdsCheckPoint, 0) != 2) continue;
    }
    if (failUI[i]) failUI[i]->setActive(true);
  }
}

void UIManager::OffFailUI() {
  setAll(failUI, false);
  startCnt = screenElements;
}

void UIManager::StarRV() {
  tapFeedback();
  // Set before the video is requested, to tell the two requests apart: 0 here, 1 in SkipRvBtn.
  rewardCheckPoint = 0;
  if (AdsManager* ads = AdsManager::instance(engine())) ads->ShowRewardedVideo();
}

// Elements 8 and 9 go off and on again so that they restart even if already showing; 11 and 12
// join them, and 6 and 7 make way.
void UIManager::RewardStarRV() {
  setClear(8, false);
  setClear(9, false);
  setClear(8, true);
  setClear(9, true);
  setClear(11, true);
  setClear(12, true);
  setClear(6, false);
  setClear(7, false);
  startAdvance();
}

void UIManager::SkipRvBtn() {
  tapFeedback();
  rewardCheckPoint = 1;
  // No active clear point: the boat has already arrived, and the stage is cleared anyway.
  dw::Object* clearPoint = scene().find("ClearPoint");
  // By now the press has given its feedback and set rewardCheckPoint to 1, but no video is
  // requested.
  if (!clearPoint) return;
  if (AdsManager* ads = AdsManager::instance(engine())) ads->ShowRewardedVideo(*clearPoint);
}

void UIManager::RewardSkipRV() {
  // Must be set before OnClearStage, so that a clear screen opened by that call leaves out
  // elements 6 and 7.
  isSkip = true;
  if (GameManager* game = GameManager::instance(engine())) game->OnClearStage();
  // Without a game manager no clear screen opened to consume the flag; do not let it leak into the next.
  isSkip = false;
  setAll(failUI, false);
  startAdvance();
}

dw::Routine UIManager::RVDelay(float delayValue) {
  co_await dw::waitSeconds(delayValue);
  // Cleared first: the advance raises Reset, which would otherwise stop this routine from inside itself.
  advance_ = 0;
  // The manager is looked up after the wait, so one that went away in the meantime just means no
  // advance.
  if (StageManager* stages = StageManager::instance(engine())) stages->OnNextBtn();
}

void UIManager::OnSkipRVBtn() {
  ++skipButtonShown_;
  if (skipRvBtn) skipRvBtn->setActive(true);
}

void UIManager::OffNewObjTutorial() {
  // Stops the demonstration before the panel parts are hidden; with no player linked, the panel
  // still closes.
  if (TutoObjTween* tutorial = tutoObjTween.get()) tutorial->OnStopNewObjToturial();
  for (dw::Ref<dw::Object>* part : {&NewObjBG, &tutoBG, &tutoImage, &tutoBtn, &tapText})
    if (*part) (*part)->setActive(false);
}

dw::Routine UIManager::OnTapToStart() {
  co_await dw::waitSeconds(tapTextSeconds);
  if (tapText) tapText->setActive(true);
  // The waits add up: the close button comes closeButtonSeconds after the tap text, not after the
  // panel opened.
  co_await dw::waitSeconds(closeButtonSeconds);
  if (tutoBtn) tutoBtn->setActive(true);
}

void UIManager::OnVibratBtn() {
  dw::ScrambledPrefs* store = GameStores::of(engine()).scrambled();
  // Flips the saved value when there is a store, not the field, so the two agree afterwards. A
  // nonzero value turns into 0, and 0 turns into 1.
  const int was = store ? store->getInt(saved_keys::Vibrat, 0) : VibratOnOff;
  VibratOnOff = was == 0 ? 1 : 0;
  if (store) store->setInt(saved_keys::Vibrat, VibratOnOff);
}

void UIManager::OnOffAudioBtn() {
  isFlag = !isFlag;
  if (dw::ScrambledPrefs* store = GameStores::of(engine()).scrambled())
    store->setInt(saved_keys::AudioListen, isFlag ? 0 : 1);
}

void UIManager::tapFeedback() {
  // Here 0 means vibration is on, which is also what a store without an entry yields.
  if (VibratOnOff == 0) dw::platform::Haptics::of(engine()).impact(dw::platform::HapticImpact::Medium);
}

void UIManager::startAdvance() {
  // A second reward before the first advance replaces the pending one rather than advancing twice.
  if (advance_ != 0) stopRoutine(advance_);
  // The handle is kept so that OffClearUI or a second reward can still stop the wait.
  advance_ = startRoutine(&UIManager::RVDelay, rewardAdvanceSeconds);
}

void UIManager::setClear(int index, bool active) {
  // Out-of-range indices and unset elements are ignored, so RewardStarRV can name elements up to
  // 12 even when the scene lists fewer.
  if (index >= 0 && index < static_cast<int>(clearUI.size()) && clearUI[index]) clearUI[index]->setActive(active);
}

void UIManager::setAll(std::vector<dw::Ref<dw::Object>>& list, bool active) {
  for (dw::Ref<dw::Object>& element : list)
    if (element) element->setActive(active);
}

}  // namespace dw::game
