#pragma once
// A stage's hint (a hand, a badge) that goes away once the piece it points at has been used.

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {
class Object;
}

namespace dw::game {

/// Hides its object's pictures (every sprite in it and below it) in the first frame the `piece` stands more
/// than `moved` world units from where it stood when the hint was first shown, or has turned by more than
/// 10 degrees: a pulled pin, a turned carrier. Each showing of the hint (its stage's restart) shows them
/// again.
class HintUntilUsed : public dw::Component {
 public:
  dw::Ref<dw::Object> piece;
  float moved = 0.3f;  ///< world units

  static void describe(dw::TypeBuilder<HintUntilUsed>& t);

 protected:
  void onEnabled() override;
  void onFrame() override;

 private:
  void showPictures(bool on);

  bool haveStart_ = false;
  bool hidden_ = false;  // until the next showing: nothing shows them again before it, so frames need not look
  dw::Vec3 start_{0};
  dw::Quat startRotation_{1, 0, 0, 0};
};

}  // namespace dw::game
