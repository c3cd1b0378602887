/*
 * Gives each scene its physics world and has the engine advance the current one every frame. The
 * public methods forward to WorldImpl, which does the simulation. Asking for a scene's world
 * through of() also installs the per-engine stepper, while find() creates nothing.
 */
#include "engine/physics/physics_world.h"

#include "engine/physics/detail/world_impl.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

namespace dw {

namespace {

// Added to the engine once: steps whichever scene is current in the physics phase.
class PhysicsStepper : public Extension {
 public:
  explicit PhysicsStepper(Engine& engine) {
    engine.addSystem(FramePhase::Physics, [&engine] {
      // The scene is looked up on each call, so a scene change needs no new registration. Using
      // find leaves scenes without physics without a world.
      if (PhysicsWorld* w = engine.scene().extensions().find<PhysicsWorld>()) w->advance(engine.clock().deltaTime());
    });
  }
};

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene) : impl_(std::make_unique<detail::WorldImpl>(scene)) {}

// Defined here because destroying the unique_ptr needs the complete WorldImpl type, which the
// header only declares.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::of(Scene& scene) {
  scene.engine().extensions().get<PhysicsStepper>(scene.engine());
  return scene.extensions().get<PhysicsWorld>(scene);
}

PhysicsWorld* PhysicsWorld::find(Scene& scene) { return scene.extensions().find<PhysicsWorld>(); }

const PhysicsSettings& PhysicsWorld::settings() const { return impl_->settings(); }
void PhysicsWorld::setSettings(const PhysicsSettings& settings) { impl_->setSettings(settings); }
void PhysicsWorld::advance(double gameSeconds) { impl_->advance(gameSeconds); }
// Passing 1 makes this the last step of its frame, so moved kinematic bodies cover their whole
// remaining way in it. The time accumulator is left alone.
void PhysicsWorld::step() { impl_->stepOnce(1); }
int PhysicsWorld::stepsLastAdvance() const { return impl_->stepsLastAdvance(); }
std::uint64_t PhysicsWorld::stepCount() const { return impl_->stepCount(); }
std::size_t PhysicsWorld::bodyCount() const { return impl_->bodyCount(); }
std::size_t PhysicsWorld::colliderCount() const { return impl_->colliderCount(); }
std::size_t PhysicsWorld::pairCount() const { return impl_->pairCount(); }

std::optional<RaycastHit> PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                std::uint32_t layerMask, bool hitTriggers) {
  return impl_->raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

}  // namespace dw
