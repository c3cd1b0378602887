/*
 * Moves the player's progress on when a stage is cleared and keeps it across runs. StageManager
 * owns the live stage index and running number; OnClearStage advances both, writes them to the
 * scrambled store, raises ClearStage and then saves, and onQuit writes them again. The
 * AdsCheckPoint key goes from 0 to 1 here and from 1 to 2 in StageManager's advance, and is
 * deleted at quit. Two routines carry the work that takes time: the fire sound's pause and the
 * review request.
 */
#include "game/flow/game_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "game/flow/ads_manager.h"
#include "game/flow/saved_keys.h"
#include "game/flow/stage_manager.h"
#include "game/flow/ui_manager.h"
#include "game/services/facebook_manager.h"
#include "game/services/game_stores.h"
#include "game/services/push_manager.h"
#include "platform/haptics/haptics.h"
#include "platform/review/review_service.h"

namespace dw::game {

void GameManager::describe(dw::TypeBuilder<GameManager>& t) {
  t.handler("OnClearStage", &GameManager::OnClearStage);
  t.handler("OnFireAudio", &GameManager::OnFireAudio);
  t.handler("StoreReview", &GameManager::StoreReview);
}

void GameManager::onCreated() {
  dw::ScrambledPrefs* store = GameStores::of(engine()).scrambled();
  // An absent key reads as 0, so stage 0 is reported in the first run; the 1 written here keeps
  // later starts from repeating it.
  if (store && store->getInt(saved_keys::StageZero, 0) == 0) {
    store->setInt(saved_keys::StageZero, 1);
    if (FacebookManager* facebook = FacebookManager::instance(engine())) facebook->ClearStage(0);
  }
  engine().clock().setTargetFrameRate(targetFrameRate);
  claimInstance();
  if (store && store->getInt(saved_keys::AdsCheckPoint, 0) == 0)
    if (AdsManager* ads = AdsManager::instance(engine())) ads->LoadInterstitialAtFirst();
  if (dw::AudioSource* source = object().getComponent<dw::AudioSource>()) audioSource = source->ref<dw::AudioSource>();
}

void GameManager::onFirstFrame() {
  StageManager* stages = StageManager::instance(engine());
  // The index was loaded in StageManager::onCreated. A run that starts at index 4, the fifth
  // stage, asks; one that starts at 3 does not, even if it reaches 4 later.
  if (stages && stages->stageLevel >= remindersFromStage)
    if (PushManager* push = PushManager::instance(engine())) push->RequestAutho();
}

void GameManager::OnClearStage() {
  StageManager* stages = StageManager::instance(engine());
  if (!stages) return;
  // Reported before the counters move, so the event carries the number of the stage just cleared:
  // at index 4 and number 5 it sends 5, and then index 5 and number 6 are stored.
  if (FacebookManager* facebook = FacebookManager::instance(engine())) facebook->ClearStage(stages->facebookStageLevel);
  ++stages->stageLevel;
  ++stages->facebookStageLevel;
  GameStores& stores = GameStores::of(engine());
  dw::ScrambledPrefs* store = stores.scrambled();
  if (store) {
    store->setInt(saved_keys::StageLevel, stages->stageLevel);
    store->setInt(saved_keys::FaceBookStageLevel, stages->facebookStageLevel);
  }
  UIManager* ui = UIManager::instance(engine());
  if (ui && ui->VibratOnOff == 0) dw::platform::Haptics::of(engine()).impact(dw::platform::HapticImpact::Heavy);
  // Listeners already read the next stage's index and number from StageManager, though the cleared
  // stage is still the one switched on.
  ClearStage.raise();
  // Passes once until the key is deleted again. The 1 written below is what
  // StageManager::OnNextBtn looks for before it brings in the banner.
  if (store && store->getInt(saved_keys::AdsCheckPoint, 0) == 0) {
    if (AdsManager* ads = AdsManager::instance(engine())) ads->LoadRewardedAdAtFirst();
    store->setInt(saved_keys::AdsCheckPoint, 1);
  }
  // Saved at once, so a player who leaves on the clear screen comes back on the next stage: the listeners
  // above have only opened the screen, and the frame that first shows it is drawn after this returns.
  if (dw::PlainPrefs* plain = stores.plain()) plain->save();
}

void GameManager::onQuit() {
  GameStores& stores = GameStores::of(engine());
  dw::ScrambledPrefs* store = stores.scrambled();
  if (!store) return;
  if (StageManager* stages = StageManager::instance(engine())) {
    store->setInt(saved_keys::StageLevel, stages->stageLevel);
    store->setInt(saved_keys::FaceBookStageLevel, stages->facebookStageLevel);
  }
  // Every run starts its advertisement check points over.
  store->deleteKey(saved_keys::AdsCheckPoint);
  if (dw::PlainPrefs* plain = stores.plain()) plain->save();
}

void GameManager::OnFireAudio() {
  UIManager* ui = UIManager::instance(engine());
  // With the sound off the call leaves isFire alone, so a muted call does not hold back a later
  // audible one.
  if (!ui || !ui->isFlag || isFire) return;
  isFire = true;
  if (audioSource) audioSource->play();
  startRoutine(&GameManager::FireSoundDelay);
}

dw::Routine GameManager::FireSoundDelay() {
  co_await dw::waitSeconds(fireSoundRearmSeconds);
  isFire = false;
}

void GameManager::StoreReview() { startRoutine(&GameManager::requireRate); }

dw::Routine GameManager::requireRate() {
  dw::platform::ReviewService& review = dw::platform::ReviewService::of(engine());
  auto request = review.requestReviewFlow();
  co_await dw::waitFor(request);
  // The launch needs the info this request delivers, so without it the routine ends and no review
  // is shown.
  if (request->failed() || !request->info()) co_return;
  // What the player chose is never told; nothing is kept, so the next visit to the stage asks again.
  auto launch = review.launchReviewFlow(*request->info());
  co_await dw::waitFor(launch);
}

}  // namespace dw::game
