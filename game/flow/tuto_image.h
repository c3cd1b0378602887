#pragma once
// A hint picture that pops in with a slight overshoot each time it is shown and vanishes at once when
// hidden; while shown it can hold an effect camera set aside.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/tween/tween.h"

namespace dw {
class Object;
}

namespace dw::game {

/// Sits on the picture's object. The first pop-in grows from the scale the scene gives the object (a
/// scene usually gives 0); every later one from 0, where hiding leaves it.
class TutoImage : public dw::Component {
 public:
  /// Seconds of the pop-in, eased out-back.
  static constexpr float popInSeconds = 1.5f;
  /// Local position of `effectCameraSet` while the picture is shown, in its parent's units.
  static constexpr dw::Vec3 effectCameraShownAt{46.5f, 0.0f, 0.0f};

  /// Local scale the picture grows to; (0, 0, 0) unless the scene sets it.
  dw::Vec3 toScaleValue{0.0f};
  /// Optional: moved to `effectCameraShownAt` while the picture is shown, back to its parent's origin after.
  dw::Ref<dw::Object> effectCameraSet;
  /// The pop-in under way; killed, never completed, when the picture is hidden.
  dw::TweenHandle temp;

  static void describe(dw::TypeBuilder<TutoImage>& t);

 protected:
  void onEnabled() override;
  void onDisabled() override;
};

}  // namespace dw::game
