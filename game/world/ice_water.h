#pragma once
// An ice block that fire balls melt: the 30th hit (by default) turns it into water; Reset makes it ice again.

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "game/flow/stage_resettable.h"

namespace dw {
class BoxCollider;
class Object;
class RigidBody;
}  // namespace dw

namespace dw::game {

class StageManager;

/// The block's child 0 is the ice model and child 1 the water it turns into; the block has its own box
/// collider and rigid body. Its place is put back by SaveIceWater, its state by ResetStage.
class ICEWater : public dw::Component, public StageResettable {
 public:
  /// Fire-ball hits that melt the block. A tutorial's demonstration, which has a few seconds to show
  /// the melt, sets it lower.
  int meltHits = 30;

  /// The ice model, child 0; taken when enabled.
  dw::Ref<dw::Object> iceBody;
  /// The water the ice turns into, child 1; taken when enabled.
  dw::Ref<dw::Object> iceWater;
  /// The block's own box collider; taken when enabled.
  dw::Ref<dw::BoxCollider> BoxCollider;
  /// The block's own rigid body; taken when enabled.
  dw::Ref<dw::RigidBody> rb;
  /// Fire-ball hits so far, 0 to meltHits; back to 0 whenever the block is enabled.
  int cnt = 0;

  /// Turns the ice into water: the model goes, the block stops being solid and hangs still.
  void OnWater();
  /// Solid ice again, with no hits; on the stage event Reset and when a demonstration starts over.
  void ResetStage() override;

  static void describe(dw::TypeBuilder<ICEWater>& t);

 protected:
  void onEnabled() override;
  void onDisabled() override;
  void onContactBegin(dw::Collider& other) override;

 private:
  dw::Ref<StageManager> stages_;  // whose Reset we are listening to, while enabled
  bool warned_ = false;           // the missing children have been logged
};

}  // namespace dw::game
