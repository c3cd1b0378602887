/*
 * Picks one of two sprites each frame from the flags held by UIManager, so the button and the icon
 * need not know of each other.
 */
#include "game/flow/setting_icon.h"

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/image.h"
#include "game/flow/ui_manager.h"

namespace dw::game {

void SettingIcon::describe(dw::TypeBuilder<SettingIcon>& t) {
  t.field("setting", &SettingIcon::setting);
  t.field("onSprite", &SettingIcon::onSprite);
  t.field("offSprite", &SettingIcon::offSprite);
}

void SettingIcon::onCreated() {
  // Logged here, once, because onFrame passes over an unknown name silently. Names must match
  // exactly: "sound" is unknown too.
  if (setting != "Sound" && setting != "Vibration")
    log().write("SettingIcon on \"" + object().name() + "\": unknown setting \"" + setting + "\", the picture stays");
}

void SettingIcon::onFrame() {
  const UIManager* ui = UIManager::instance(engine());
  auto* image = object().getComponent<dw::ui::Image>();
  if (!ui || !image) return;
  bool on = true;
  // The two flags run opposite ways: isFlag is true while sound is on, VibratOnOff is 0 while
  // vibration is on.
  if (setting == "Sound") on = ui->isFlag;
  else if (setting == "Vibration") on = ui->VibratOnOff == 0;
  else return;
  image->sprite = on ? onSprite : offSprite;
}

}  // namespace dw::game
