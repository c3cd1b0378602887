#pragma once
// A moving container: drops, people and the boat that enter its trigger volume ride along as its
// children until the stage is shown again; it freezes when the stage is cleared.

#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {
class Object;
class RigidBody;
}  // namespace dw

namespace dw::game {

class GameManager;

/// Sits on the container, which has its own rigid body. Carried drops are returned to `waterTr` and the
/// boat to the container's grandparent each time the container is enabled; carried people go back under
/// their own parents through their position keepers (layer 16).
class SemiStageWater : public dw::Component {
 public:
  /// Carried drops go back under this object, usually their water body.
  dw::Ref<dw::Object> waterTr;
  /// The boat, once it has entered; kept across restarts, so it is returned at every enabling after.
  dw::Ref<dw::Object> boatTemp;
  /// Drops carried since the last return, in order of entry; a drop that entered twice is listed twice.
  std::vector<dw::Ref<dw::Object>> waterTemp;

  /// Mass of a drop while carried, kg: light, so the drops do not drag the container down.
  static constexpr float carriedDropMass = 0.05f;
  /// Mass a carried drop gets back when returned, kg.
  static constexpr float dropMass = 0.2f;

  /// Gives the carried drops back to `waterTr` and the boat back to the container's grandparent.
  void WaterParentReset();
  /// Freezes the container; on the stage event ClearStage.
  void OnIsIsKinematic();

  static void describe(dw::TypeBuilder<SemiStageWater>& t);

 protected:
  void onEnabled() override;
  void onDisabled() override;
  void onTriggerEnter(dw::Collider& other) override;

 private:
  dw::RigidBody* body() const;

  dw::Ref<GameManager> game_;  // whose ClearStage we are listening to, while enabled
  bool warned_ = false;        // the missing waterTr has been logged
};

}  // namespace dw::game
