#pragma once
// A two-button debug overlay for looking at the scene in other render set-ups: the shadows-only look and
// a test card.

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {
class Object;
}

namespace dw::game {

/// Draws "Switch Shader" (x 0, y 0) and "Test Card" (x 0, y 80), each 200 x 60 screen pixels. The first
/// swaps `opaqueSet` for `shadowSet` and back, the second shows and hides `testCard`. Until a press the
/// three keep the activity the scene gave them. Touches nothing else.
class TestMenu : public dw::Component {
 public:
  dw::Ref<dw::Object> opaqueSet;  ///< active in the normal look
  dw::Ref<dw::Object> shadowSet;  ///< active in the shadows-only look
  dw::Ref<dw::Object> testCard;   ///< shown while showTestCard is on
  bool showShadowsOnly = false;   ///< the first button's state; starts off
  bool showTestCard = false;      ///< the second button's state; starts off

  /// What a press of "Switch Shader" does.
  void SwitchShader();
  /// What a press of "Test Card" does.
  void SwitchTestCard();

  static void describe(dw::TypeBuilder<TestMenu>& t);

 protected:
  void onInterface() override;
};

}  // namespace dw::game
