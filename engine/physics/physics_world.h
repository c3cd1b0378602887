#pragma once
// The physics world of one scene: steps Box2D at a fixed rate in the engine's physics phase, keeps the
// scene's rigid bodies and colliders in it, and reports contacts and trigger volumes to components.

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/math.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast.h"
#include "engine/scene/extensions.h"

namespace dw {

class Scene;

namespace detail {
class WorldImpl;
}

/// One per scene, kept in Scene::extensions(); made by the first rigid body, collider or joint that goes
/// live, or by of(). The engine steps the current scene's world in FramePhase::Physics: as many fixed steps
/// as game time calls for (at most maxStepsPerFrame), the rest of the time carried to the next frame.
/// Contact and trigger handlers run after each step, on the main thread.
class PhysicsWorld : public Extension {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The scene's world, made on first use; it also makes sure the engine steps it.
  static PhysicsWorld& of(Scene& scene);
  /// The scene's world, or null when nothing has made one yet.
  static PhysicsWorld* find(Scene& scene);

  /// The current settings.
  const PhysicsSettings& settings() const;
  /// Replaces the settings; they apply from the next step. A broadphase change re-adds every body.
  void setSettings(const PhysicsSettings& settings);

  /// Runs the steps `gameSeconds` of game time call for; the engine calls it once a frame with the
  /// frame's delta time (0 with time scale 0: no steps).
  void advance(double gameSeconds);
  /// Runs one fixed step now, whatever the clock says (tools and benchmarks).
  void step();
  /// Steps run by the last advance (0 to maxStepsPerFrame).
  int stepsLastAdvance() const;
  /// Steps run since the world was made.
  std::uint64_t stepCount() const;

  /// The nearest collider along a ray, seen as the last step left the world (colliders added since are
  /// included). `direction` need not be unit length; distances are in world units.
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    std::uint32_t layerMask = defaultRaycastLayers, bool hitTriggers = true);

  /// Bodies and colliders known to the world, for tools and tests.
  std::size_t bodyCount() const;
  std::size_t colliderCount() const;
  /// Pairs of colliders whose boxes overlap, each tested every step (tools and tests).
  std::size_t pairCount() const;

  /// The engine side of the world; components use it to join and leave.
  detail::WorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace dw
