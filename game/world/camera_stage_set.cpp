/*
 * Enabling the stage object sets the view angle, then decides from the stage manager and a saved
 * value which start duties run. Two counters are used: facebookStageLevel for the attempt and the
 * water, stageLevel for the interstitial and the review. Separately, the subscription made at
 * creation starts the delayed water freeze.
 */
#include "game/world/camera_stage_set.h"

#include "engine/camera/camera.h"
#include "engine/scenefile/type_builder.h"
#include "game/flow/ads_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/saved_keys.h"
#include "game/flow/stage_manager.h"
#include "game/services/ad_water.h"
#include "game/services/facebook_manager.h"
#include "game/services/game_stores.h"
#include "game/world/water_physics_control.h"

namespace dw::game {

void CameraStageSet::describe(dw::TypeBuilder<CameraStageSet>& t) { t.field("StageFow", &CameraStageSet::StageFow); }

void CameraStageSet::onCreated() {
  // The event names the stage it concerns; without this test every subscribed stage would start
  // its own freeze.
  adStop_ = AdWater::of(engine()).stop.add([this](CameraStageSet& set) {
    if (&set == this) startRoutine(&CameraStageSet::ISCallStopWater);
  });
}

void CameraStageSet::onEnabled() {
  if (dw::Camera* cam = dw::Camera::main(scene())) cam->fieldOfView = static_cast<float>(StageFow);

  StageManager* stages = StageManager::instance(engine());
  // The restart behind a closed interstitial is not a new attempt.
  if (stages && !stages->isIsStage)
    if (FacebookManager* facebook = FacebookManager::instance(engine())) facebook->TryStage(stages->facebookStageLevel);

  // Stage 79 does not start this routine, stage 80 does.
  if (stages && stages->facebookStageLevel >= waterFlowsFromStage) startRoutine(&CameraStageSet::ReleaseWaterWhenShown);

  dw::ScrambledPrefs* store = GameStores::of(engine()).scrambled();
  const int checkPoint = store ? store->getInt(saved_keys::AdsCheckPoint, 0) : 0;
  // With no manager the index is 0, below pacedFromIndex, so no interstitial is asked for.
  const int index = stages ? stages->stageLevel : 0;
  // With a checkpoint of 1, index 3 is too early, 4 to 9 ask the pacing, 10 is skipped and 11 asks
  // again. A checkpoint of 0, also the result without a store, turns this off.
  if (checkPoint >= 1 && index >= pacedFromIndex && index != reviewIndex)
    if (TimeInterstitialShower* pacing = TimeInterstitialShower::instance(engine())) pacing->CheckTimeAndShowInterstitial(this);

  if (stages && index == reviewIndex)
    if (GameManager* game = GameManager::instance(engine())) game->StoreReview();
}

dw::Routine CameraStageSet::ReleaseWaterWhenShown() {
  // By the next frame the whole stage is enabled, and drops an earlier clear froze flow again.
  co_await dw::nextFrame();
  WaterPhysicsControl::playAllActive(scene());
}

dw::Routine CameraStageSet::ISCallStopWater() {
  co_await dw::waitSeconds(stopWaterDelay);
  WaterPhysicsControl::stopAllActive(scene());
}

}  // namespace dw::game
