/*
 * Counts water drops entering a trigger and plays a sound when the count passes a threshold.
 * Enabling hooks ResetFlag to the stage manager's Reset event and disabling unhooks it; the
 * trigger handler raises cnt and sets isPass, and ResetFlag clears both for the next attempt.
 */
#include "game/world/water_fall_manager.h"

#include "engine/physics/collider.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "game/flow/stage_manager.h"
#include "game/flow/ui_manager.h"

namespace dw::game {

void WaterFallManager::describe(dw::TypeBuilder<WaterFallManager>& t) {
  t.field("startCnt", &WaterFallManager::startCnt);
  t.handler("ResetFlag", &WaterFallManager::ResetFlag);
}

void WaterFallManager::onFirstFrame() {
  if (dw::AudioSource* source = object().getComponent<dw::AudioSource>()) audioSource = source->ref<dw::AudioSource>();
}

void WaterFallManager::onEnabled() {
  if (StageManager* stages = StageManager::instance(engine())) {
    stages->Reset.add(this, &WaterFallManager::ResetFlag);
    stages_ = stages->ref<StageManager>();
  }
}

void WaterFallManager::onDisabled() {
  if (StageManager* stages = stages_.get()) stages->Reset.remove(this, &WaterFallManager::ResetFlag);
  stages_ = nullptr;
}

void WaterFallManager::onTriggerEnter(dw::Collider& other) {
  UIManager* ui = UIManager::instance(engine());
  if (!ui || !ui->isFlag || isPass || !other.object().compareTag("Water")) return;
  if (++cnt <= startCnt) return;
  // Set before the source is looked up, so an object without an audio source also stops counting
  // here until ResetFlag.
  isPass = true;
  if (!audioSource) onFirstFrame();  // a stage shown mid-frame steps physics once before its first frame
  if (dw::AudioSource* source = audioSource.get()) source->play();
}

void WaterFallManager::ResetFlag() {
  cnt = 0;
  isPass = false;
}

}  // namespace dw::game
