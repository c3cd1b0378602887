/*
 * Follows a target's height, hands the camera's child rig over at a clear and keeps the saved
 * sound choice. onFirstFrame takes the rig, manager and listener references that the later calls
 * use, so before it ReleaseCam and ResetCam find no rig and do nothing. ResetCam, which undoes
 * ReleaseCam, runs on the manager's Reset.
 */
#include "game/world/camera_move_test.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "game/flow/saved_keys.h"
#include "game/flow/stage_manager.h"
#include "game/services/game_stores.h"

namespace dw::game {

void CameraMoveTest::describe(dw::TypeBuilder<CameraMoveTest>& t) {
  t.handler("ReleaseCam", &CameraMoveTest::ReleaseCam);
  t.handler("ResetCam", &CameraMoveTest::ResetCam);
  t.handler("OnOffAudio", &CameraMoveTest::OnOffAudio);
}

CameraMoveTest::~CameraMoveTest() {
  // Left in Reset, the entry would call into a destroyed component.
  if (StageManager* stages = stages_.get()) stages->Reset.remove(this, &CameraMoveTest::ResetCam);
}

void CameraMoveTest::onFirstFrame() {
  dw::Object& cam = object();
  if (cam.childCount() > 0) subCamSet = cam.child(0)->ref();
  if (StageManager* stages = StageManager::instance(engine())) {
    stages->Reset.add(this, &CameraMoveTest::ResetCam);
    stages_ = stages->ref<StageManager>();
  }
  if (dw::AudioListener* listener = cam.getComponent<dw::AudioListener>()) audioListener = listener->ref<dw::AudioListener>();

  dw::ScrambledPrefs* store = GameStores::of(engine()).scrambled();
  // Stored inverted: 0 is on, 1 is off. A missing key or store reads as 0, so sound starts on.
  isFlag = (store ? store->getInt(saved_keys::AudioListen, 0) : 0) == 0;
  if (dw::AudioListener* listener = audioListener.get()) listener->setEnabled(isFlag);
}

dw::Routine CameraMoveTest::MainCamMove(dw::Ref<dw::Object> target) {
  // Looked up again after every wait, so the routine ends once the target is gone.
  while (dw::Object* t = target.get()) {
    object().transform().setPosition({playX, t->transform().position().y, playZ});
    co_await dw::nextFrame();
  }
}

void CameraMoveTest::ReleaseCam() {
  if (dw::Object* rig = subCamSet.get()) rig->setParent(object().parent(), true);
}

void CameraMoveTest::ResetCam() {
  StageManager* stages = stages_.get();
  // The rig then stays where ReleaseCam left it until a Reset that finds the flag clear.
  if (stages && stages->isIsStage) return;
  if (dw::Object* rig = subCamSet.get()) {
    rig->setParent(&object(), false);
    rig->transform().setLocalPosition({0, 0, 0});
  }
}

void CameraMoveTest::OnOffAudio() {
  isFlag = !isFlag;
  if (dw::ScrambledPrefs* store = GameStores::of(engine()).scrambled())
    store->setInt(saved_keys::AudioListen, isFlag ? 0 : 1);
  if (dw::AudioListener* listener = audioListener.get()) listener->setEnabled(isFlag);
}

}  // namespace dw::game
