#pragma once
// A bar carrier: the piece that takes a bar along when the player touches it.

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

/// On each piece tagged "RotateBar". It only holds the bar; the touch input re-parents it.
class RotateBarTest : public dw::Component {
 public:
  /// The bar that goes under this carrier at a touch; set in the stage.
  dw::Ref<dw::Object> rotatebar;

  static void describe(dw::TypeBuilder<RotateBarTest>& t);
};
