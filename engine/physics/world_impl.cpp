#include "engine/physics/detail/world_impl.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/world_parts.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace dw::detail {

// Contents: collision groups; construction; joining and leaving; ray casts; settings. The flush, one
// step, contact events and shapes are in detail/world_flush.cpp, world_step.cpp, world_events.cpp and
// world_shapes.cpp.

int maskOf(int category) {
  switch (category) {
    case kDynamicSolid: return kDynamicSolid | kKinematicSolid | kStaticSolid | kBodyTrigger | kStaticTrigger;
    case kKinematicSolid: return kDynamicSolid | kBodyTrigger | kStaticTrigger;
    case kStaticSolid: return kDynamicSolid | kBodyTrigger;
    case kBodyTrigger: return kDynamicSolid | kKinematicSolid | kStaticSolid | kBodyTrigger | kStaticTrigger;
    case kStaticTrigger: return kDynamicSolid | kKinematicSolid | kBodyTrigger;
    default: return 0;
  }
}

namespace {

std::unique_ptr<btBroadphaseInterface> makeBroadphase(const PhysicsSettings& s, bool& sweep, PairLimit& limit) {
  sweep = s.boundsMin.x < s.boundsMax.x && s.boundsMin.y < s.boundsMax.y && s.boundsMin.z < s.boundsMax.z;
  // Without the tree Bullet keeps beside the sweep for ray casts, which it would refresh for every
  // moving body each step: a ray cast then tests every box, cheap for the few casts a frame makes.
  std::unique_ptr<btBroadphaseInterface> b;
  if (sweep)
    b = std::make_unique<btAxisSweep3>(toBt(s.boundsMin), toBt(s.boundsMax), 16384, nullptr, true);
  else
    b = std::make_unique<btDbvtBroadphase>();
  b->getOverlappingPairCache()->setOverlapFilterCallback(&limit);
  b->getOverlappingPairCache()->setInternalGhostPairCallback(&limit);
  return b;
}

}  // namespace

// ---- construction ----

WorldImpl::WorldImpl(Scene& scene) : scene_(&scene) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  // Bullet leaves a sphere against a box to its general convex test (GJK, and EPA once they overlap),
  // the dearest part of a step with hundreds of drops on walls, floors and bars; the sphere-box test
  // gives the same contact for a fraction of the cost.
  sphereBox_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
  boxSphere_ = std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>();
  boxSphere_->m_swapped = true;
  dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox_.get());
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere_.get());
  broadphase_ = makeBroadphase(settings_, sweepBroadphase_, pairLimit_);
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  // Sleeping and static objects keep their boxes; we refresh the ones we move ourselves.
  world_->setForceUpdateAllAabbs(false);
  setSettings(settings_);
}

WorldImpl::~WorldImpl() {
  // Components outlive nothing here but may still hold pointers: cut them loose, then take every Bullet
  // object out of the world before anything is freed.
  for (auto& j : joints_) {
    dropJoint(*j);
    j->comp->world_ = nullptr;
    j->comp->rec_ = nullptr;
  }
  for (auto& c : colliders_) {
    if (!c) continue;
    dropActor(*c);
    c->comp->world_ = nullptr;
    c->comp->rec_ = nullptr;
  }
  for (auto& b : bodies_) {
    if (!b) continue;
    if (b->inWorld) world_->removeRigidBody(b->body.get());
    b->comp->world_ = nullptr;
    b->comp->rec_ = nullptr;
  }
  joints_.clear();
  bodies_.clear();
  colliders_.clear();
}

// ---- joining and leaving ----

void WorldImpl::queue(ColliderRec& c) {
  if (c.queued) return;
  c.queued = true;
  colliderQueue_.push_back(&c);
}

void WorldImpl::queue(BodyRec& b) {
  if (b.queued) return;
  b.queued = true;
  bodyQueue_.push_back(&b);
}

void WorldImpl::addBody(RigidBody& rb) {
  assert(!rb.rec_ && "a rigid body joined twice");
  auto rec = std::make_unique<BodyRec>();
  BodyRec& b = *rec;
  b.comp = &rb;
  b.object = &rb.object();
  btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &emptyShape_);
  b.body = std::make_unique<btRigidBody>(info);
  b.body->setUserPointer(&b);
  b.body->setUserIndex(kBodyActor);
  b.body->setUserIndex2(-1);
  place(*b.body, worldPose(rb.object()));
  rb.world_ = this;
  rb.rec_ = &b;
  bodies_.push_back(std::move(rec));
  ++bodyCount_;
  applyBodyProps(b);
  b.body->setLinearVelocity(toBt(rb.pendingVelocity_) * b.body->getLinearFactor());
  b.body->setAngularVelocity(toBt(rb.pendingAngular_) * b.body->getAngularFactor());
  if (!rb.isKinematic_) {
    b.body->applyCentralForce(toBt(rb.pendingForce_));
    b.body->applyCentralImpulse(toBt(rb.pendingImpulse_));
  }
  rb.pendingVelocity_ = rb.pendingAngular_ = rb.pendingForce_ = rb.pendingImpulse_ = Vec3(0.0f);
  // Colliders below may have belonged to a body above or been static until now.
  for (Collider* c : rb.object().getComponentsInChildren<Collider>(true))
    if (c->rec_ && c->world_ == this) {
      c->rec_->resolveDirty = true;
      queue(*c->rec_);
    }
  queue(b);
  levelsDirty_ = true;
  for (auto& j : joints_)
    if (!j->constraint) {
      j->dirty = true;
      jointsDirty_ = true;
    }
}

void WorldImpl::removeBody(RigidBody& rb) {
  BodyRec* b = rb.rec_;
  if (!b) return;
  for (JointRec* j : std::vector<JointRec*>(b->joints)) {
    dropJoint(*j);
    j->dirty = true;
    jointsDirty_ = true;
  }
  for (auto* list : {&b->solids, &b->triggers})
    for (ColliderRec* c : *list) {
      dropActor(*c);
      c->owner = nullptr;
      c->resolveDirty = true;
      c->shapeDirty = true;
      c->built = false;
      queue(*c);
    }
  if (b->inWorld) world_->removeRigidBody(b->body.get());
  if (b->queued) bodyQueue_.erase(std::find(bodyQueue_.begin(), bodyQueue_.end(), b));
  for (auto& p : bodies_)
    if (p.get() == b) {
      p.reset();
      bodiesHoles_ = true;
      break;
    }
  --bodyCount_;
  levelsDirty_ = true;
  rb.rec_ = nullptr;
  rb.world_ = nullptr;
}

void WorldImpl::bodyChanged(BodyRec& b) {
  b.propsDirty = true;
  queue(b);
  // Settings take effect at once (an impulse right after setMass uses the new mass); shape work waits.
  if (b.inWorld && !b.shapeDirty) {
    buildBody(b);
    if (b.queued && !b.propsDirty && !b.shapeDirty) {
      b.queued = false;
      bodyQueue_.erase(std::find(bodyQueue_.begin(), bodyQueue_.end(), &b));
    }
  }
}

void WorldImpl::wake(BodyRec& b) { b.body->activate(true); }

void WorldImpl::addCollider(Collider& c) {
  assert(!c.rec_ && "a collider joined twice");
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(colliders_.size());
    colliders_.emplace_back();
  }
  auto rec = std::make_unique<ColliderRec>();
  rec->comp = &c;
  rec->slot = slot;
  rec->ticket = nextTicket_++;
  c.world_ = this;
  c.rec_ = rec.get();
  queue(*rec);
  colliders_[slot] = std::move(rec);
  ++colliderCount_;
}

void WorldImpl::removeCollider(Collider& comp) {
  ColliderRec* c = comp.rec_;
  if (!c) return;
  detachFromOwner(*c);
  dropActor(*c);
  auto it = std::find(statics_.begin(), statics_.end(), c);
  if (it != statics_.end()) {
    *it = nullptr;
    staticsDirty_ = true;
  }
  if (c->queued) colliderQueue_.erase(std::find(colliderQueue_.begin(), colliderQueue_.end(), c));
  // The owner's compound may still point at the shape until the next flush rebuilds it.
  if (c->shape) retired_.push_back(std::move(c->shape));
  freeSlots_.push_back(c->slot);
  colliders_[c->slot].reset();
  --colliderCount_;
  comp.rec_ = nullptr;
  comp.world_ = nullptr;
}

void WorldImpl::colliderChanged(ColliderRec& c, bool ownerMayChange) {
  if (ownerMayChange) c.resolveDirty = true;
  c.shapeDirty = true;
  queue(c);
}

void WorldImpl::addJoint(HingeJoint& h) {
  auto rec = std::make_unique<JointRec>();
  rec->comp = &h;
  h.world_ = this;
  h.rec_ = rec.get();
  joints_.push_back(std::move(rec));
  jointsDirty_ = true;
}

void WorldImpl::removeJoint(HingeJoint& h) {
  JointRec* j = h.rec_;
  if (!j) return;
  dropJoint(*j);
  joints_.erase(std::find_if(joints_.begin(), joints_.end(), [j](auto& p) { return p.get() == j; }));
  h.rec_ = nullptr;
  h.world_ = nullptr;
}

void WorldImpl::jointChanged(JointRec& j) {
  j.dirty = true;
  jointsDirty_ = true;
}

// ---- ray casts ----

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const btVector3& from, const btVector3& to, const WorldImpl& w, std::uint32_t mask, bool triggers)
      : ClosestRayResultCallback(from, to), world(&w), layerMask(mask), hitTriggers(triggers) {}

  bool accepts(const ColliderRec& c) const {
    if (c.trigger && !hitTriggers) return false;
    const int layer = c.comp->object().layer();
    return (layerMask >> layer) & 1u;
  }
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (o->getUserIndex() == kColliderActor) return accepts(*static_cast<const ColliderRec*>(o->getUserPointer()));
    return o->getUserIndex() == kBodyActor;  // compound children are checked one by one below
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    ColliderRec* c = world->colliderOf(r.m_collisionObject, child);
    if (!c || !accepts(*c)) return m_closestHitFraction;
    hit = c;
    return ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
  }

  const WorldImpl* world;
  std::uint32_t layerMask;
  bool hitTriggers;
  ColliderRec* hit = nullptr;
};

}  // namespace

std::optional<RaycastHit> WorldImpl::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                             std::uint32_t layerMask, bool hitTriggers) {
  const float len = glm::length(direction);
  if (!(len > 1e-9f) || !(maxDistance > 0.0f)) return std::nullopt;
  flush();
  const btVector3 from = toBt(origin);
  const btVector3 to = toBt(origin + direction / len * maxDistance);
  RayCallback cb(from, to, *this, layerMask, hitTriggers);
  world_->rayTest(from, to, cb);
  if (!cb.hasHit() || !cb.hit) return std::nullopt;
  RaycastHit hit;
  hit.collider = cb.hit->comp;
  hit.object = &cb.hit->comp->object();
  hit.point = toVec(cb.m_hitPointWorld);
  hit.normal = toVec(cb.m_hitNormalWorld.normalized());
  hit.distance = static_cast<float>(cb.m_closestHitFraction) * maxDistance;
  return hit;
}

// ---- settings ----

void WorldImpl::setSettings(const PhysicsSettings& wanted) {
  PhysicsSettings s = wanted;
  if (!(s.fixedStep > 0.0)) {
    log("Physics: fixedStep " + std::to_string(s.fixedStep) + " must be above 0; using 1/60");
    s.fixedStep = 1.0 / 60.0;
  }
  if (s.maxStepsPerFrame < 1) {
    log("Physics: maxStepsPerFrame " + std::to_string(s.maxStepsPerFrame) + " must be at least 1; using 1");
    s.maxStepsPerFrame = 1;
  }
  s.solverIterations = std::max(1, s.solverIterations);
  const bool broadphaseChanged = s.boundsMin != settings_.boundsMin || s.boundsMax != settings_.boundsMax;
  settings_ = s;
  btContactSolverInfo& info = world_->getSolverInfo();
  info.m_numIterations = s.solverIterations;
  info.m_erp2 = s.contactErp;
  info.m_splitImpulse = 1;
  info.m_splitImpulsePenetrationThreshold = s.splitImpulseDepth;
  world_->setGravity(toBt(s.gravity));
  for (auto& b : bodies_)
    if (b) {
      b->propsDirty = true;
      queue(*b);
    }
  if (broadphaseChanged) rebuildBroadphase();
}

void WorldImpl::rebuildBroadphase() {
  struct Entry {
    btRigidBody* body;
    int group, mask, activation;
  };
  std::vector<Entry> list;
  btCollisionObjectArray& objects = world_->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btRigidBody* body = btRigidBody::upcast(objects[i]);
    const btBroadphaseProxy* proxy = body->getBroadphaseHandle();
    list.push_back(Entry{body, proxy->m_collisionFilterGroup, proxy->m_collisionFilterMask, body->getActivationState()});
  }
  for (const Entry& e : list) world_->removeRigidBody(e.body);
  std::unique_ptr<btBroadphaseInterface> next = makeBroadphase(settings_, sweepBroadphase_, pairLimit_);
  world_->setBroadphase(next.get());
  broadphase_ = std::move(next);
  for (const Entry& e : list) {
    world_->addRigidBody(e.body, e.group, e.mask);
    e.body->forceActivationState(e.activation);
  }
}

}  // namespace dw::detail
