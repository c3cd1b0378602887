/*
 * Recolours a bar's guide line when the bar is selected or let go, with a sound on selection if
 * sound is on. Both reactions are registered as handlers, so a stage can bind them by name.
 */
#include "game/pieces/spark_effect_test.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "game/flow/ui_manager.h"

namespace dw::game {

void SparkEffectTest::describe(dw::TypeBuilder<SparkEffectTest>& t) {
  t.field("barGuideLine", &SparkEffectTest::barGuideLine);
  t.handler("OnSelectedBar", &SparkEffectTest::OnSelectedBar);
  t.handler("OffSelectedBar", &SparkEffectTest::OffSelectedBar);
}

void SparkEffectTest::onFirstFrame() {
  if (dw::AudioSource* source = object().getComponent<dw::AudioSource>()) barSound = source->ref<dw::AudioSource>();
}

// A bar switched off while selected comes back with its line at rest.
void SparkEffectTest::onEnabled() { setLineColor(restingColor); }

void SparkEffectTest::OnSelectedBar() {
  setLineColor(selectedColor);
  UIManager* ui = UIManager::instance(engine());
  if (ui && ui->isFlag)
    if (dw::AudioSource* sound = barSound.get()) sound->play();
}

void SparkEffectTest::OffSelectedBar() { setLineColor(restingColor); }

void SparkEffectTest::setLineColor(const dw::Color& c) {
  if (dw::SpriteRenderer* line = barGuideLine.get()) line->color = c;
}

}  // namespace dw::game
