/*
 * Builds the scene that the flow tests run in and moves stage progress in and out of the
 * preference stores. The FlowGame constructor makes the stages, tutorial layers and label first,
 * then the managers that refer to them, and switches the managers on last. From then on each
 * stage's probe follows its own stage: it writes to the shared journal and listens to
 * StageManager's Reset only while enabled. Progress is an index and a running number, written by
 * store before a game starts and read back by stored.
 */
#include "tests/game/flow/flow_test_support.h"

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/flow/saved_keys.h"

using namespace dw::game;

namespace flow_test {

// Without a StageManager the probe still writes its line and just does not subscribe.
void StageProbe::onEnabled() {
  journal->push_back("enabled " + std::to_string(index));
  if (StageManager* stages = StageManager::instance(engine())) stages->Reset.add(this, &StageProbe::OnReset);
}

// Mirrors onEnabled, so a stage that is switched off no longer hears Reset.
void StageProbe::onDisabled() {
  journal->push_back("disabled " + std::to_string(index));
  if (StageManager* stages = StageManager::instance(engine())) stages->Reset.remove(this, &StageProbe::OnReset);
}

// Takes the StageManager for granted, since it is that manager's event that calls this. The level
// written is the one at the moment of the Reset, which shows whether it had already moved.
void StageProbe::OnReset() {
  journal->push_back("Reset " + std::to_string(index) + " at " + std::to_string(StageManager::instance(engine())->stageLevel));
}

// Members are initialised in the order the class declares them: `start` needs `clock`, and
// `stages` and `panel` refer to objects in the scene of `start`.
FlowGame::FlowGame(dw::Log& log, const std::filesystem::path& dataDir, dw::PrefsDatabase* prefs, int stageCount)
    : journal(),
      clock(std::make_shared<dw::FixedWallClock>(services_test::localTime(2025, 3, 1, 12, 0, 0, 0, 0), 0)),
      start(log, dataDir, prefs, clock),
      stages(start.engine.scene().createObject("Stages")),
      panel(start.engine.scene().createObject("Tutorial")) {
  for (int i = 0; i < stageCount; ++i) {
    dw::Object& stage = stages.createChild("Stage " + std::to_string(i));
    // Switched off before the probe is added, because onEnabled writes through `journal`, which is
    // null until the lines below set it.
    stage.setActive(false);
    StageProbe& probe = stage.addComponent<StageProbe>();
    probe.journal = &journal;
    probe.index = i;
    stage.createChild("ClearPoint");
  }
  tutorial = &panel.addComponent<TutoObjTween>();
  dw::Object& newObjBG = panel.createChild("NewObjBG");
  dw::Object& tutoBG = panel.createChild("tutoBG");
  dw::Object& tutoImage = panel.createChild("tutoImage");
  for (dw::Object* layer : {&newObjBG, &tutoBG, &tutoImage}) layer->setActive(false);
  dw::Object& label = start.engine.scene().createObject("Level label");
  labelText = &label.addComponent<dw::ui::Text>();

  // Made inactive so every field is in place before the first handler, as a scene file would be.
  dw::Object& managers = start.engine.scene().createObject("Managers");
  managers.setActive(false);
  stageManager = &managers.addComponent<StageManager>();
  stageManager->stageTextShadow = labelText->ref<dw::ui::Text>();
  stageManager->stageList = stages.ref();
  stageManager->tutoObjTween = tutorial->ref<TutoObjTween>();
  stageManager->NewObjBG = newObjBG.ref();
  stageManager->tutoBG = tutoBG.ref();
  stageManager->tutoImage = tutoImage.ref();
  Retention& retention = managers.addComponent<Retention>();
  FacebookManager& facebook = managers.addComponent<FacebookManager>();
  facebook.Retention = retention.ref<Retention>();
  ads = &managers.addComponent<AdsManager>();
  game = &managers.addComponent<GameManager>();
  ui = &managers.addComponent<UIManager>();
  push = &managers.addComponent<PushManager>();
  managers.setActive(true);
}

int FlowGame::activeStage() const {
  int found = -1;
  for (std::size_t i = 0; i < stages.childCount(); ++i) {
    if (!stages.child(i)->activeSelf()) continue;
    // A second active stage ends the search: with 2 and 5 both on, the result is -1, not 2.
    if (found != -1) return -1;
    found = static_cast<int>(i);
  }
  return found;
}

Stored stored(dw::PrefsDatabase& prefs) {
  // Empty stores read as index 0 and number 1, the first stage.
  return {prefs.scrambled().getInt(saved_keys::StageLevel, 0), prefs.scrambled().getInt(saved_keys::FaceBookStageLevel, 1)};
}

void store(dw::PrefsDatabase& prefs, int index, int number) {
  prefs.scrambled().setInt(saved_keys::StageLevel, index);
  prefs.scrambled().setInt(saved_keys::FaceBookStageLevel, number);
  // Saving through the plain store also puts the scrambled values on disk.
  prefs.plain().save();
}

void addScreens(UIManager& ui, dw::Object& parent) {
  for (int i = 0; i < UIManager::screenElements; ++i) {
    dw::Object& c = parent.createChild("clear " + std::to_string(i));
    dw::Object& f = parent.createChild("fail " + std::to_string(i));
    c.setActive(false);
    f.setActive(false);
    // Slot i of both lists is filled in the same pass, so neither list is left with a gap.
    ui.clearUI[i] = c.ref();
    ui.failUI[i] = f.ref();
  }
}

}  // namespace flow_test
