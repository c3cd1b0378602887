#pragma once
// A fire ball: three water drops put it out, ice water at once; either way it leaves a puff of smoke.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {
class Object;
}

namespace dw::game {

/// A fire ball that goes out deactivates itself and stays out across restarts until its group's
/// SaveWaterPosition brings it back. Touching the boat is the boat's business.
class FireBall : public dw::Component {
 public:
  /// Drops that put a fire ball out.
  static constexpr int dropsToPutOut = 3;
  /// Where the smoke of drops appears, from the fire ball's position: in front of it (toward the camera).
  static constexpr dw::Vec3 dropSmokeOffset{0, 0, -0.3f};
  /// How much bigger the smoke of ice water is than its template.
  static constexpr float iceSmokeScale = 3;

  /// The smoke copied into the scene when the fire ball goes out; its root must carry a switched-on
  /// Effect, which removes each copy when it has played.
  dw::Ref<dw::Object> smokeEffect;
  /// Drops that have hit it since it was enabled, 0 to 3.
  int cnt = 0;
  /// Going out by water plays the fire sound; ice water always does.
  bool isAudio = true;

  static void describe(dw::TypeBuilder<FireBall>& t);

 protected:
  void onEnabled() override;
  void onContactBegin(dw::Collider& other) override;

 private:
  /// A copy of the smoke at `position`, unrotated, its size times `scale`; null when there is no usable smoke.
  dw::Object* smoke(const dw::Vec3& position, float scale);

  bool warned_ = false;  // the unusable smoke has been logged
};

}  // namespace dw::game
