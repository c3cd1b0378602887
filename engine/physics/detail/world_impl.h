#pragma once
// Private: the Bullet side of a scene's physics world, and what the world keeps for each rigid body,
// collider and hinge. Only the physics .cpp files (engine/physics and engine/physics/detail) include this.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/pair_limit.h"
#include "engine/physics/physics_settings.h"
#include "engine/physics/raycast.h"

namespace dw {
class Collider;
class HingeJoint;
class Object;
class RigidBody;
class Scene;
}  // namespace dw

namespace dw::detail {

/// What a Bullet object's user pointer points at (its user index says which). User index 2 and 3 hold the
/// slot and ticket of the object's only collider, or -1 when it has a compound or no shape.
enum ActorKind : int { kBodyActor = 1, kColliderActor = 2 };

/// Broadphase categories: a pair is tested only when each side's mask has the other's bit. Solid pairs
/// need a dynamic side; trigger pairs need a side with a rigid body. Bullet's own default would skip
/// kinematic-static pairs, so a kinematic body could never enter a static trigger.
enum Category : int {
  kDynamicSolid = 1,
  kKinematicSolid = 2,
  kStaticSolid = 4,
  kBodyTrigger = 8,
  kStaticTrigger = 16,
};
int maskOf(int category);

/// Hashes of an object's place: `pose` changes with any local change on it or above it, `path` with any
/// change of its chain of parents.
struct ChainKeys {
  std::uint64_t pose = 0;
  std::uint64_t path = 0;
  friend bool operator==(const ChainKeys&, const ChainKeys&) = default;
};

/// A move of a kinematic Bullet object, spread over the steps left in the frame so it pushes evenly.
struct Glide {
  btTransform target;
  int stepsLeft = 0;
};

struct BodyRec;
struct JointRec;

/// One live collider.
struct ColliderRec {
  Collider* comp = nullptr;
  std::uint32_t slot = 0;
  std::uint32_t ticket = 0;
  BodyRec* owner = nullptr;  // the rigid body it belongs to, or null for a static collider
  bool trigger = false;      // as last built
  bool resolveDirty = true;  // its owner must be looked up again
  bool shapeDirty = true;    // its shape or pose relative to the owner must be rebuilt
  bool queued = false;       // in the world's flush list
  bool built = false;
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btRigidBody> actor;  // its own Bullet object: static colliders and every trigger
  bool actorMoved = false;             // a static actor that code moved: kinematic from then on
  btTransform offset = btTransform::getIdentity();  // pose relative to the owner body, world units
  ChainKeys keys;                      // static: of its object; on a child of the owner: of the path up to it
  Vec3 builtScale{1.0f};
  Glide glide;
  bool onOwnerObject = true;
};

/// One live rigid body.
struct BodyRec {
  RigidBody* comp = nullptr;
  Object* object = nullptr;  // comp's object, kept here so the per-step loops touch one record less
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btCompoundShape> compound;
  std::vector<ColliderRec*> solids;    // compound children in this order
  std::vector<ColliderRec*> triggers;  // each with its own actor that follows the body
  std::vector<JointRec*> joints;
  bool inWorld = false;
  bool kinematic = false;  // as last built
  bool propsDirty = true;
  bool shapeDirty = true;
  bool queued = false;
  bool childColliders = false;  // some collider sits on a child object
  bool rotationLocked = false;  // every rotation axis frozen: write-back skips the rotation
  int category = 0;
  int level = 0;  // rigid bodies above it; poses are written back parents first
  ChainKeys keys;
  Vec3 builtScale{1.0f};
  Glide glide;
  bool massWarned = false, dragWarned = false;  // bad values are logged once, not at every rebuild
};

/// One live hinge.
struct JointRec {
  HingeJoint* comp = nullptr;
  std::unique_ptr<btHingeConstraint> constraint;
  BodyRec* a = nullptr;
  BodyRec* b = nullptr;
  bool dirty = true;
  bool warned = false;
};

/// The Bullet world of one scene and the records of what lives in it.
class WorldImpl {
 public:
  explicit WorldImpl(Scene& scene);
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  // Components join and leave (their enabled and disabled handlers) and report changed settings.
  void addBody(RigidBody& rb);
  void removeBody(RigidBody& rb);
  void bodyChanged(BodyRec& b);
  void addCollider(Collider& c);
  void removeCollider(Collider& c);
  void colliderChanged(ColliderRec& c, bool ownerMayChange);
  void addJoint(HingeJoint& j);
  void removeJoint(HingeJoint& j);
  void jointChanged(JointRec& j);

  // Body state for RigidBody's accessors.
  btRigidBody& bullet(BodyRec& b) { return *b.body; }
  void wake(BodyRec& b);

  const PhysicsSettings& settings() const { return settings_; }
  void setSettings(const PhysicsSettings& s);
  void advance(double seconds);
  void stepOnce(int stepsLeftInFrame);
  int stepsLastAdvance() const { return stepsLastAdvance_; }
  std::uint64_t stepCount() const { return stepCount_; }
  std::size_t bodyCount() const { return bodyCount_; }
  std::size_t colliderCount() const { return colliderCount_; }
  std::size_t pairCount() const { return static_cast<std::size_t>(broadphase_->getOverlappingPairCache()->getNumOverlappingPairs()); }
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    std::uint32_t layerMask, bool hitTriggers);

  /// Brings every pending join, leave and setting into Bullet.
  void flush();
  /// The collider behind a Bullet object and compound child index (-1 when not a compound), or null.
  ColliderRec* colliderOf(const btCollisionObject* o, int childIndex) const;
  /// The pair end kept on a single-shape Bullet object (user index 2 and 3: slot and ticket).
  static PairEnd endOf(const btCollisionObject& o);

 private:
  ColliderRec* live(PairEnd e) const {
    if (e.slot >= colliders_.size()) return nullptr;
    ColliderRec* c = colliders_[e.slot].get();
    return c && c->ticket == e.ticket ? c : nullptr;
  }
  void queue(ColliderRec& c);
  void queue(BodyRec& b);
  BodyRec* findOwner(const Collider& c) const;
  void resolve(ColliderRec& c);
  void detachFromOwner(ColliderRec& c);
  void dropActor(ColliderRec& c);
  /// Wakes every awake-able dynamic body whose box reaches within kWakeMargin of the box lo..hi.
  void wakeBodiesIn(const btVector3& lo, const btVector3& hi);
  static constexpr btScalar kWakeMargin = 0.1f;  // m: bodies resting on a surface sit that close to it
  void buildColliderShape(ColliderRec& c);
  void buildColliderActor(ColliderRec& c);
  void buildBody(BodyRec& b);
  void rebuildBodyShape(BodyRec& b);
  void applyBodyProps(BodyRec& b);
  void buildJoint(JointRec& j);
  void dropJoint(JointRec& j);
  void computeLevels();
  void rebuildBroadphase();
  void addToWorld(btRigidBody& body, int category);
  void syncMoves(int stepsLeft);
  void writeBack();
  void collectPairs();
  void dispatchEvents();
  void notifyObject(Object& o, const PairEvent& e, bool sideA);
  btTransform colliderWorldPose(const ColliderRec& c) const;
  btTransform offsetInOwner(const ColliderRec& c) const;
  void moveTriggers(BodyRec& b);
  bool asleep(PairEnd e) const;
  bool hasBody(PairEnd e) const;

  Scene* scene_;
  PhysicsSettings settings_;
  PairLimit pairLimit_;  // the broadphase's filter; outlives it
  // Bullet parts, destroyed in reverse: the world before the solver, broadphase, dispatcher, config.
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_, boxSphere_;  // the dispatcher uses them
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  btEmptyShape emptyShape_;
  bool sweepBroadphase_ = false;

  std::vector<std::unique_ptr<BodyRec>> bodies_;            // in the order they joined; null = left
  std::vector<std::unique_ptr<ColliderRec>> colliders_;     // by slot; null = free
  std::vector<std::uint32_t> freeSlots_;
  std::vector<ColliderRec*> statics_;                       // colliders without an owner, in join order
  std::vector<std::unique_ptr<JointRec>> joints_;
  std::vector<ColliderRec*> colliderQueue_;
  std::vector<BodyRec*> bodyQueue_;
  std::vector<std::unique_ptr<btCollisionShape>> retired_;  // shapes Bullet may still point at until the flush ends
  bool jointsDirty_ = false;
  bool levelsDirty_ = false;
  bool staticsDirty_ = false;  // statics_ has null entries
  bool bodiesHoles_ = false;
  bool dispatching_ = false;
  int maxLevel_ = 0;
  std::size_t bodyCount_ = 0, colliderCount_ = 0;
  std::uint32_t nextTicket_ = 1;
  double accumulator_ = 0;
  int stepsLastAdvance_ = 0;
  std::uint64_t stepCount_ = 0;
  ContactTracker tracker_;
  std::vector<PairEvent> dispatchList_;
  std::vector<PairEnd> freshStatics_;  // static actors kept awake for their first step
};

}  // namespace dw::detail
