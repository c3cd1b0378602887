#pragma once
// On a water body: where one of its drops falling fast is stopped short (a stream landing on the floor,
// on the pool or on the boat), a small splash is thrown up there. Only a look: the drops move as before.

#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

class WaterSplash : public dw::Component {
 public:
  /// A drop falling at least this fast, m/s, that loses most of its fall in one frame splashes.
  float minSpeed = 4.0f;
  /// At least this long between two splashes of one body, seconds; a stream splashes now and then.
  float gap = 0.12f;
  /// The splash's height at minSpeed, world units; it grows with the speed of the fall, to twice that.
  float size = 1.1f;

  static void describe(dw::TypeBuilder<WaterSplash>& t);

 protected:
  void onEnabled() override;
  void onFrame() override;

 private:
  std::vector<dw::Ref<dw::RigidBody>> drops_;  // the body's drops, taken at the first frame it plays
  std::vector<float> fall_;                      // each drop's downward speed last frame, m/s
  double quietUntil_ = 0;                        // no splash before this game time, seconds
};

}  // namespace dw::game
