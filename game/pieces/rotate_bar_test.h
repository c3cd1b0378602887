#pragma once
// A bar carrier: the piece that takes a bar along when the player touches it.

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/handler_binding.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

/// On each piece tagged "RotateBar". It only holds the bar; the touch input re-parents it.
class RotateBarTest : public dw::Component {
 public:
  /// The bar that goes under this carrier at a touch; set in the stage.
  dw::Ref<dw::Object> rotatebar;
  /// Handlers the stage binds (a guide line's OnSelectedBar): run each time a touch hands the bar over,
  /// so the player sees the carrier has it before its next turn shows it.
  std::vector<dw::HandlerBinding> onTaken;

  static void describe(dw::TypeBuilder<RotateBarTest>& t);
};

}  // namespace dw::game
