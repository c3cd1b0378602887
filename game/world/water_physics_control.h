#pragma once
// The water body: the parent of a group of drops. It can hold all its drops still and let them go once;
// after that release the drops belong to the physics for good.

#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "platform/host/listeners.h"

namespace dw::game {

class WaterPhysicsControl : public dw::Component {
 public:
  ~WaterPhysicsControl() override;

  /// The drops under control, in child order; emptied by WaterPlay.
  std::vector<dw::Ref<dw::RigidBody>> waterRb;

  /// Holds every controlled drop where it is, until WaterPlay or until the body is shown again.
  void WaterStop();
  /// Lets every controlled drop flow again and gives up control of them.
  void WaterPlay();

  /// Every water body of `scene` whose object is active and which is enabled, in the order they were
  /// enabled. A full-screen ad plays them all (AdWater) when it closes.
  static std::vector<WaterPhysicsControl*> active(dw::Scene& scene);
  static void stopAllActive(dw::Scene& scene);
  static void playAllActive(dw::Scene& scene);

  static void describe(dw::TypeBuilder<WaterPhysicsControl>& t);

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onDisabled() override;

 private:
  struct Enabled;  // the scene's list of enabled bodies

  void leaveActive();

  Enabled* listedIn_ = nullptr;  // the list this body is in while enabled; cleared if the list goes first
  bool stopped_ = false;          // WaterStop froze the drops and nothing has let them go since
};

}  // namespace dw::game
