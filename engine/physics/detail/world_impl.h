#pragma once
// Private: the Box2D side of a scene's physics world, and what the world keeps for each rigid body,
// collider and hinge. Only the physics .cpp files (engine/physics and engine/physics/detail) include this.
// Every stage lies in a plane: Box2D runs x and y, and each collider's extent in z decides which of them
// can meet (a jetty in front of the play plane meets only what steps towards it).

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/detail/contact_tracker.h"
#include "engine/physics/detail/pair_filter.h"
#include "engine/physics/detail/surface_mix.h"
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

/// Collision categories: a pair is tested only when each side's mask has the other's bit. Solid pairs
/// need a dynamic side; trigger pairs need a side with a rigid body (a kinematic one counts).
enum Category : int {
  DynamicSolid = 1,
  KinematicSolid = 2,
  StaticSolid = 4,
  BodyTrigger = 8,
  StaticTrigger = 16,
};
int maskOf(int category);

/// Hashes of an object's place: `pose` changes with any local change on it or above it, `path` with any
/// change of its chain of parents.
struct ChainKeys {
  std::uint64_t pose = 0;
  std::uint64_t path = 0;
  friend bool operator==(const ChainKeys&, const ChainKeys&) = default;
};

/// A pose in the plane: position (m) and turn about z (radians).
struct PlanePose {
  b2Vec2 p{0.0f, 0.0f};
  float angle = 0.0f;
};

/// A move of a kinematic body, spread over the steps left in the frame so it pushes evenly.
struct Glide {
  PlanePose target;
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
  std::vector<b2Fixture*> fixtures;  // on the owner's body, or on `actor`; a capsule has three
  b2Body* actor = nullptr;           // its own body: static colliders (a static trigger's never moves)
  bool actorMoved = false;           // a static solid that code moved: kinematic from then on
  PlanePose offset;                  // pose relative to the owner body, world units
  float offsetZ = 0.0f;              // z relative to the owner body's plane
  float halfDepth = 0.5f;            // half its extent in z, world units
  float zLo = 0.0f, zHi = 0.0f;      // its extent in z now
  ChainKeys keys;                    // static: of its object; on a child of the owner: of the path up to it
  Vec3 builtScale{1.0f};
  Glide glide;
  bool onOwnerObject = true;
  int category() const;
};

/// One live rigid body.
struct BodyRec {
  RigidBody* comp = nullptr;
  Object* object = nullptr;  // comp's object, kept here so the per-step loops touch one record less
  b2Body* body = nullptr;    // owned by the world's b2World
  std::vector<ColliderRec*> solids;    // in join order
  std::vector<ColliderRec*> triggers;  // sensors on the same body
  std::vector<JointRec*> joints;
  bool kinematic = false;  // as last built
  bool propsDirty = true;
  bool shapeDirty = true;
  bool queued = false;
  bool childColliders = false;  // some collider sits on a child object
  bool rotationLocked = false;  // no turn about z: write-back skips the rotation
  bool freezeX = false, freezeY = false;
  bool leftOut = false;         // joined on top of too many others: kept out of the simulation
  b2Vec2 frozenAt{0.0f, 0.0f};  // where frozen axes hold it
  int level = 0;                // rigid bodies above it; poses are written back parents first
  float z = 0.0f;               // the plane it moves in: its object's world z
  Quat tilt = Quat(1, 0, 0, 0); // its object's turn about x and y, kept while physics turns it about z
  float sweepSpeed = 0.0f;      // m/s past which a step moves it more than half its smallest size
  ChainKeys keys;
  Vec3 builtScale{1.0f};
  Glide glide;
  bool massWarned = false, dragWarned = false;  // bad values are logged once, not at every rebuild
};

/// One live hinge.
struct JointRec {
  HingeJoint* comp = nullptr;
  b2Joint* constraint = nullptr;  // owned by the world's b2World
  BodyRec* a = nullptr;
  BodyRec* b = nullptr;
  bool dirty = true;
  bool warned = false;
};

/// The Box2D world of one scene and the records of what lives in it.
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
  b2Body& box2d(BodyRec& b) { return *b.body; }
  void wake(BodyRec& b);

  const PhysicsSettings& settings() const { return settings_; }
  void setSettings(const PhysicsSettings& s);
  void advance(double seconds);
  void stepOnce(int stepsLeftInFrame);
  int stepsLastAdvance() const { return stepsLastAdvance_; }
  std::uint64_t stepCount() const { return stepCount_; }
  std::size_t bodyCount() const { return bodyCount_; }
  std::size_t colliderCount() const { return colliderCount_; }
  std::size_t pairCount() const { return static_cast<std::size_t>(world_->GetContactCount()); }
  std::optional<RaycastHit> raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                    std::uint32_t layerMask, bool hitTriggers);

  /// Brings every pending join, leave and setting into Box2D.
  void flush();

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
  void dropFixtures(ColliderRec& c);
  void dropActor(ColliderRec& c);
  /// Wakes every dynamic body whose box reaches within wakeMargin of the box lo..hi.
  void wakeBodiesIn(const b2AABB& box);
  static constexpr float wakeMargin = 0.1f;  // m: bodies resting on a surface sit that close to it
  void buildColliderShape(ColliderRec& c);
  void buildColliderActor(ColliderRec& c);
  void addFixtures(ColliderRec& c, b2Body& on, const PlanePose& at, float density);
  void buildBody(BodyRec& b);
  void rebuildBodyShape(BodyRec& b);
  void applyBodyProps(BodyRec& b);
  void buildJoint(JointRec& j);
  void dropJoint(JointRec& j);
  void computeLevels();
  void placeBody(BodyRec& b, const Object& o);
  /// True when more than crowd dynamic bodies already lie where `b` joins (their centres within a quarter
  /// of its smallest half size of its own).
  bool crowded(const BodyRec& b) const;
  static constexpr int crowd = 32;
  bool crowdLogged_ = false;
  void updateDepths(BodyRec& b);
  void syncMoves(int stepsLeft);
  void holdFrozenAxes();
  void glide(b2Body& body, Glide& g, float dt);
  void writeBack();
  void collectPairs();
  void dispatchEvents();
  void notifyObject(Object& o, const PairEvent& e, bool sideA);
  PlanePose offsetInOwner(const ColliderRec& c) const;
  bool asleep(PairEnd e) const;
  bool hasBody(PairEnd e) const;

  Scene* scene_;
  PhysicsSettings settings_;
  PairFilter filter_;                // outlives the world that calls it
  SurfaceMix surfaces_;              // likewise
  std::unique_ptr<b2World> world_;
  b2Body* ground_ = nullptr;         // what a hinge without a connected body holds on to

  std::vector<std::unique_ptr<BodyRec>> bodies_;            // in the order they joined; null = left
  std::vector<std::unique_ptr<ColliderRec>> colliders_;     // by slot; null = free
  std::vector<std::uint32_t> freeSlots_;
  std::vector<ColliderRec*> statics_;                       // colliders without an owner, in join order
  std::vector<std::unique_ptr<JointRec>> joints_;
  std::vector<ColliderRec*> colliderQueue_;
  std::vector<BodyRec*> bodyQueue_;
  bool jointsDirty_ = false;
  bool levelsDirty_ = false;
  bool staticsDirty_ = false;  // statics_ has null entries
  bool bodiesHoles_ = false;
  bool dispatching_ = false;
  bool anyFrozenAxis_ = false;
  int maxLevel_ = 0;
  std::size_t bodyCount_ = 0, colliderCount_ = 0;
  std::uint32_t nextTicket_ = 1;
  double accumulator_ = 0;
  int stepsLastAdvance_ = 0;
  std::uint64_t stepCount_ = 0;
  ContactTracker tracker_;
  std::vector<PairEvent> dispatchList_;
  struct Glided {
    b2Body* body;
    PlanePose at;  // where it stands after the step
  };
  std::vector<Glided> glided_;  // kinematic bodies moved this step
};

}  // namespace dw::detail
