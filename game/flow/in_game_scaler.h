#pragma once
// Shrinks the game's interface a little on screens narrower than half their height.

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

/// When created, on a screen whose width / height is below 0.5 (9:19.5 and narrower; 9:16 and 1:2 keep
/// their size): sets its object's local scale to (iPhoneXScale, iPhoneXScale, 1) and, on an interface
/// root, the root's scaleFactor to iPhoneXScale, which is what shrinks an interface tree. Checked once.
class InGameScaler : public dw::Component {
 public:
  /// Uniform scale on tall screens, usually 0.9.
  float iPhoneXScale = 0.9f;

  /// Whether a screen of `screen` pixels counts as tall.
  static bool isTall(const dw::Vec2& screen);

  static void describe(dw::TypeBuilder<InGameScaler>& t);

 protected:
  void onCreated() override;
};

}  // namespace dw::game
