#pragma once
// A HUD button's picture that follows one of the player's two settings.

#include <string>

#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

/// Shows `onSprite` while its setting is on and `offSprite` while it is off, on the Image of its object.
/// The setting is read every frame from the interface's flags, so the picture changes in the frame after
/// the button is pressed.
class SettingIcon : public dw::Component {
 public:
  /// "Sound" (the sound flag) or "Vibration" (the vibration setting).
  std::string setting;
  std::string onSprite, offSprite;  ///< pictures in content/images

  static void describe(dw::TypeBuilder<SettingIcon>& t);

 protected:
  void onCreated() override;
  void onFrame() override;
};

}  // namespace dw::game
