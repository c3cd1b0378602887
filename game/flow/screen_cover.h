#pragma once
// Takes the HUD off the screen while a screen covers the stage.

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {
class Object;
}

namespace dw::game {

/// Flattens its object (scale 0: neither drawn nor hit) while any of `screens` is active in the scene or a
/// platform overlay takes every press (a full-screen ad, the review dialog), and gives it back its scale
/// afterwards. Checked every frame, so a screen opened by an event is covered from the next frame's drawing.
class ScreenCover : public dw::Component {
 public:
  /// The screens' roots: the clear and fail screens' backdrops, the tutorial's background.
  std::vector<dw::Ref<dw::Object>> screens;

  /// True while something covers the stage.
  bool covered() const;

  static void describe(dw::TypeBuilder<ScreenCover>& t);

 protected:
  void onFrame() override;
};

}  // namespace dw::game
