#include "engine/physics/detail/world_impl.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace dw::detail {

// Contents: keys and poses of objects; shapes; joining and leaving; the flush; one step (moves in,
// poses out, pairs, events); ray casts; settings.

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

// ---- keys and poses of objects ----

std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

constexpr ChainKeys kRootKeys{1, 1};

ChainKeys extend(const ChainKeys& up, const Object& o) {
  const auto id = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&o));
  return ChainKeys{mix(mix(up.pose, id), o.transform().version()), mix(up.path, id)};
}

ChainKeys keysUp(const Object* o) { return o ? extend(keysUp(o->parent()), *o) : kRootKeys; }

// Siblings share their parent's keys: one walk up per run of siblings.
struct KeyCache {
  const Object* parent = nullptr;
  ChainKeys keys;
  const ChainKeys& parentKeys(const Object& o) {
    const Object* p = o.parent();
    if (!p) return kRootKeys;
    if (p != parent) {
      parent = p;
      keys = keysUp(p);
    }
    return keys;
  }
  ChainKeys of(const Object& o) { return extend(parentKeys(o), o); }
};

// Keys of the path from `o` up to `top` (excluded); none when `top` is no longer above `o`.
std::optional<ChainKeys> keysBelow(const Object& o, const Object& top) {
  ChainKeys k = kRootKeys;
  for (const Object* x = &o; x != &top; x = x->parent()) {
    if (!x) return std::nullopt;
    k = extend(k, *x);
  }
  return k;
}

Vec3 worldScale(const Object& o) {
  Vec3 s(1.0f);
  for (const Object* x = &o; x; x = x->parent()) s *= x->transform().localScale();
  return glm::abs(s);
}

btTransform worldPose(const Object& o) { return toBt(o.transform().position(), o.transform().rotation()); }

// Sets where a Bullet body is and was, so no velocity is made up from the jump.
void place(btRigidBody& body, const btTransform& t) {
  body.setWorldTransform(t);
  body.setInterpolationWorldTransform(t);
}

void glideStep(btRigidBody& body, Glide& g) {
  const btTransform& cur = body.getWorldTransform();
  const btScalar f = btScalar(1) / btScalar(g.stepsLeft);
  const btVector3 p = cur.getOrigin().lerp(g.target.getOrigin(), f);
  const btQuaternion q = cur.getRotation().slerp(g.target.getRotation(), f);
  body.setWorldTransform(btTransform(q, p));
  body.activate(true);
  --g.stepsLeft;
}

std::string where(const Component& c, const char* type) { return std::string(type) + " on \"" + c.object().name() + "\""; }

// A size from a scene file or code; too small or negative sizes get one log line and a safe value.
float checkedSize(float v, const Collider& c, const char* type, const char* what) {
  constexpr float kMin = 0.01f;
  if (v >= kMin) return v;
  log(where(c, type) + ": " + what + " " + std::to_string(v) + " is too small; using " + std::to_string(kMin));
  return kMin;
}

// ---- shapes ----

std::unique_ptr<btCollisionShape> makeShape(const Collider& c, const Vec3& scale) {
  const ColliderShape s = c.shape();
  switch (s.kind) {
    case ColliderShape::Kind::Box: {
      const Vec3 half = Vec3(checkedSize(s.size.x, c, "BoxCollider", "size.x"), checkedSize(s.size.y, c, "BoxCollider", "size.y"),
                             checkedSize(s.size.z, c, "BoxCollider", "size.z")) *
                        scale * 0.5f;
      auto box = std::make_unique<btBoxShape>(toBt(half));
      // Bullet keeps a rounded margin inside the box; small boxes need a smaller one to stay boxes.
      const float minHalf = std::min({half.x, half.y, half.z});
      if (minHalf * 0.5f < box->getMargin()) box->setMargin(minHalf * 0.5f);
      return box;
    }
    case ColliderShape::Kind::Sphere: {
      const float r = checkedSize(s.size.x, c, "SphereCollider", "radius") * std::max({scale.x, scale.y, scale.z});
      return std::make_unique<btSphereShape>(r);
    }
    case ColliderShape::Kind::Capsule: {
      const int axis = std::clamp(s.axis, 0, 2);
      const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
      const float r = checkedSize(s.size.x, c, "CapsuleCollider", "radius") * across;
      const float h = std::max(0.0f, s.size.y) * scale[axis];
      const float cylinder = std::max(0.0f, h - 2.0f * r);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
      return std::make_unique<btCapsuleShape>(r, cylinder);
    }
  }
  return std::make_unique<btSphereShape>(0.5f);
}

std::unique_ptr<btBroadphaseInterface> makeBroadphase(const PhysicsSettings& s, bool& sweep) {
  sweep = s.boundsMin.x < s.boundsMax.x && s.boundsMin.y < s.boundsMax.y && s.boundsMin.z < s.boundsMax.z;
  if (sweep) return std::make_unique<btAxisSweep3>(toBt(s.boundsMin), toBt(s.boundsMax), 16384);
  return std::make_unique<btDbvtBroadphase>();
}

constexpr int kSweepHandleLimit = 16000;  // btAxisSweep3 holds 16384 handles

}  // namespace

// ---- construction ----

WorldImpl::WorldImpl(Scene& scene) : scene_(&scene) {
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = makeBroadphase(settings_, sweepBroadphase_);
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

// ---- the flush ----

BodyRec* WorldImpl::findOwner(const Collider& c) const {
  for (const Object* o = &c.object(); o; o = o->parent())
    for (auto& comp : o->components())
      if (auto* rb = dynamic_cast<RigidBody*>(comp.get()); rb && rb->rec_ && rb->world_ == this) return rb->rec_;
  return nullptr;
}

void WorldImpl::detachFromOwner(ColliderRec& c) {
  if (!c.owner) return;
  auto& list = c.trigger ? c.owner->triggers : c.owner->solids;
  list.erase(std::remove(list.begin(), list.end(), &c), list.end());
  c.owner->shapeDirty = true;
  queue(*c.owner);
  c.owner = nullptr;
}

void WorldImpl::dropActor(ColliderRec& c) {
  if (!c.actor) return;
  if (c.actor->getBroadphaseHandle()) world_->removeRigidBody(c.actor.get());
  c.actor.reset();
  c.actorMoved = false;
  c.glide.stepsLeft = 0;
}

void WorldImpl::resolve(ColliderRec& c) {
  c.resolveDirty = false;
  BodyRec* owner = findOwner(*c.comp);
  const bool trigger = c.comp->isTrigger();
  c.shapeDirty = true;
  if (c.built && owner == c.owner && trigger == c.trigger) return;
  detachFromOwner(c);
  dropActor(c);
  auto it = std::find(statics_.begin(), statics_.end(), &c);
  if (it != statics_.end()) {
    *it = nullptr;
    staticsDirty_ = true;
  }
  c.owner = owner;
  c.trigger = trigger;
  c.onOwnerObject = !owner || &owner->comp->object() == &c.comp->object();
  if (owner) {
    (trigger ? owner->triggers : owner->solids).push_back(&c);
    owner->shapeDirty = true;
    queue(*owner);
  } else {
    statics_.push_back(&c);
  }
}

btTransform WorldImpl::colliderWorldPose(const ColliderRec& c) const {
  const Object& o = c.comp->object();
  const Vec3 scale = worldScale(o);
  const Quat q = o.transform().rotation();
  const Vec3 p = o.transform().position() + q * (c.comp->center() * scale);
  return toBt(p, q);
}

btTransform WorldImpl::offsetInOwner(const ColliderRec& c) const {
  if (c.onOwnerObject) return btTransform(btQuaternion::getIdentity(), toBt(c.comp->center() * c.builtScale));
  const btTransform owner = worldPose(c.owner->comp->object());
  return owner.inverse() * colliderWorldPose(c);
}

void WorldImpl::buildColliderShape(ColliderRec& c) {
  c.shapeDirty = false;
  c.built = true;
  const Object& o = c.comp->object();
  const Vec3 scale = worldScale(o);
  if (c.shape) retired_.push_back(std::move(c.shape));
  c.shape = makeShape(*c.comp, scale);
  c.builtScale = scale;
  if (c.owner) {
    c.offset = offsetInOwner(c);
    if (!c.onOwnerObject) c.keys = keysBelow(o, c.owner->comp->object()).value_or(ChainKeys{});
    c.owner->shapeDirty = true;
    queue(*c.owner);
  } else {
    c.keys = keysUp(&o);
    buildColliderActor(c);
  }
}

void WorldImpl::buildColliderActor(ColliderRec& c) {
  dropActor(c);
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape.get());
  info.m_friction = std::max(0.0f, c.comp->friction());
  info.m_restitution = std::clamp(c.comp->bounciness(), 0.0f, 1.0f);
  c.actor = std::make_unique<btRigidBody>(info);
  btRigidBody& a = *c.actor;
  a.setUserPointer(&c);
  a.setUserIndex(kColliderActor);
  a.setUserIndex2(static_cast<int>(c.slot));
  a.setUserIndex3(static_cast<int>(c.ticket));
  int category;
  if (c.owner) {
    // A trigger volume of a body: a kinematic ghost that follows the body every step.
    a.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    a.setActivationState(DISABLE_DEACTIVATION);
    a.setIgnoreCollisionCheck(c.owner->body.get(), true);
    place(a, c.owner->body->getWorldTransform() * c.offset);
    category = kBodyTrigger;
  } else {
    a.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | (c.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
    place(a, colliderWorldPose(c));
    category = c.trigger ? kStaticTrigger : kStaticSolid;
  }
  addToWorld(a, category);
  if (!c.owner && c.trigger) {
    // Bullet puts static objects to sleep at once, and pairs of sleepers are never tested: awake for one
    // step, a new trigger volume finds sleeping bodies already inside it.
    a.setActivationState(ACTIVE_TAG);
    freshStatics_.push_back(PairEnd{c.slot, c.ticket});
  }
}

void WorldImpl::addToWorld(btRigidBody& body, int category) {
  if (sweepBroadphase_ && world_->getNumCollisionObjects() >= kSweepHandleLimit) {
    log("Physics: more than " + std::to_string(kSweepHandleLimit) + " objects; switching to the unbounded broadphase");
    settings_.boundsMin = Vec3(0.0f);
    settings_.boundsMax = Vec3(0.0f);
    rebuildBroadphase();
  }
  world_->addRigidBody(&body, category, maskOf(category));
}

void WorldImpl::rebuildBodyShape(BodyRec& b) {
  b.shapeDirty = false;
  std::unique_ptr<btCompoundShape> old = std::move(b.compound);  // the body is out of the world here
  b.childColliders = false;
  for (auto* list : {&b.solids, &b.triggers})
    for (ColliderRec* c : *list) b.childColliders |= !c->onOwnerObject;
  btCollisionShape* shape = &emptyShape_;
  b.body->setUserIndex2(-1);
  if (b.solids.size() == 1 && b.solids[0]->onOwnerObject && b.solids[0]->comp->center() == Vec3(0.0f)) {
    shape = b.solids[0]->shape.get();  // the common drop: one shape, no compound to pay for
    b.body->setUserIndex2(static_cast<int>(b.solids[0]->slot));
    b.body->setUserIndex3(static_cast<int>(b.solids[0]->ticket));
  } else if (!b.solids.empty()) {
    b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 8, static_cast<int>(b.solids.size()));
    for (ColliderRec* c : b.solids) b.compound->addChildShape(c->offset, c->shape.get());
    shape = b.compound.get();
  }
  b.body->setCollisionShape(shape);
  b.builtScale = worldScale(b.comp->object());
}

void WorldImpl::applyBodyProps(BodyRec& b) {
  b.propsDirty = false;
  RigidBody& rb = *b.comp;
  btRigidBody& body = *b.body;
  const bool kin = rb.isKinematic_;
  int flags = body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (kin) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  body.setCollisionFlags(flags);
  btCollisionShape* shape = body.getCollisionShape();
  if (kin) {
    body.setMassProps(0, btVector3(0, 0, 0));
  } else {
    float mass = rb.mass_;
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
      if (!b.massWarned)
        log(where(rb, "RigidBody") + ": mass " + std::to_string(mass) + " must be above 0 on a dynamic body; using 1");
      b.massWarned = true;
      mass = 1.0f;
    } else {
      b.massWarned = false;
    }
    btVector3 inertia(0, 0, 0);
    if (shape != &emptyShape_) shape->calculateLocalInertia(mass, inertia);
    if (inertia.isZero()) inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);  // a ball of radius 0.5
    body.setMassProps(mass, inertia);
  }
  body.updateInertiaTensor();
  if (rb.useGravity_) {
    body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(toBt(settings_.gravity));
  } else {
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(btVector3(0, 0, 0));
  }
  // Bullet scales velocity by (1 − damping)^dt each step; damping = 1 − e^(−drag) makes that e^(−drag·dt).
  bool badDrag = false;
  auto damping = [&](float drag, const char* what) {
    if (drag < 0.0f || !std::isfinite(drag)) {
      if (!b.dragWarned)
        log(where(rb, "RigidBody") + ": " + what + " " + std::to_string(drag) + " must not be negative; using 0");
      badDrag = true;
      drag = 0.0f;
    }
    return btScalar(1) - std::exp(-drag);
  };
  body.setDamping(damping(rb.drag_, "drag"), damping(rb.angularDrag_, "angularDrag"));
  b.dragWarned = badDrag;
  const btVector3 lin(rb.freezePosX_ ? 0 : 1, rb.freezePosY_ ? 0 : 1, rb.freezePosZ_ ? 0 : 1);
  const btVector3 ang(rb.freezeRotX_ ? 0 : 1, rb.freezeRotY_ ? 0 : 1, rb.freezeRotZ_ ? 0 : 1);
  body.setLinearFactor(lin);
  body.setAngularFactor(ang);
  b.rotationLocked = ang.isZero();
  body.setLinearVelocity(body.getLinearVelocity() * lin);
  body.setAngularVelocity(body.getAngularVelocity() * ang);
  if (!b.solids.empty()) {
    body.setFriction(std::max(0.0f, b.solids[0]->comp->friction()));
    body.setRestitution(std::clamp(b.solids[0]->comp->bounciness(), 0.0f, 1.0f));
  }
  body.setSleepingThresholds(settings_.sleepLinearSpeed, settings_.sleepAngularSpeed);
  btScalar ccd = 0;
  if (settings_.continuousCollision && !kin && shape != &emptyShape_) {
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * btScalar(0.5);
    ccd = std::min({half.x(), half.y(), half.z()});
  }
  // Swept only when a step moves it more than half its smallest size; the sweep uses a slightly smaller
  // ball so resting neighbours do not stop it.
  body.setCcdMotionThreshold(ccd);
  body.setCcdSweptSphereRadius(ccd * btScalar(0.8));
}

void WorldImpl::buildBody(BodyRec& b) {
  RigidBody& rb = *b.comp;
  if (b.shapeDirty) {
    if (b.inWorld) {
      world_->removeRigidBody(b.body.get());
      b.inWorld = false;
    }
    rebuildBodyShape(b);
  }
  applyBodyProps(b);
  const bool kin = rb.isKinematic_;
  const int category = b.solids.empty() ? 0 : kin ? kKinematicSolid : kDynamicSolid;
  if (b.inWorld && (category != b.category || kin != b.kinematic)) {
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
  }
  if (kin != b.kinematic) b.glide.stepsLeft = 0;
  b.kinematic = kin;
  b.category = category;
  if (!b.inWorld) {
    if (b.keys == ChainKeys{}) {
      place(*b.body, worldPose(rb.object()));
      b.keys = keysUp(&rb.object());
    }
    if (category) addToWorld(*b.body, category);
    else world_->addRigidBody(b.body.get(), 0, 0);
    b.inWorld = true;
    b.body->activate(true);
  }
  for (ColliderRec* t : b.triggers) buildColliderActor(*t);
}

void WorldImpl::dropJoint(JointRec& j) {
  if (j.constraint) {
    world_->removeConstraint(j.constraint.get());
    j.constraint.reset();
  }
  for (BodyRec* b : {j.a, j.b})
    if (b) b->joints.erase(std::remove(b->joints.begin(), b->joints.end(), &j), b->joints.end());
  j.a = j.b = nullptr;
}

void WorldImpl::buildJoint(JointRec& j) {
  dropJoint(j);
  HingeJoint& h = *j.comp;
  RigidBody* own = h.object().getComponent<RigidBody>();
  if (!own) {
    if (!j.warned) log(where(h, "HingeJoint") + ": needs a RigidBody on the same object");
    j.warned = true;
    return;  // stays dirty: tried again when a body joins
  }
  RigidBody* other = h.connectedBody_.get();
  if (other == own) {
    if (!j.warned) log(where(h, "HingeJoint") + ": connected to its own body; hinged to the world instead");
    j.warned = true;
    other = nullptr;
  }
  if (!own->rec_ || !own->rec_->inWorld || (other && (!other->rec_ || !other->rec_->inWorld))) return;
  j.dirty = false;
  BodyRec& a = *own->rec_;
  Vec3 axis = h.axis_;
  if (glm::length(axis) < 1e-6f) {
    log(where(h, "HingeJoint") + ": axis is zero; using (0, 0, 1)");
    axis = Vec3(0, 0, 1);
  }
  const btVector3 pivotA = toBt(h.anchor_ * worldScale(h.object()));
  const btVector3 axisA = toBt(glm::normalize(axis));
  if (other) {
    BodyRec& b = *other->rec_;
    const btTransform& ta = a.body->getWorldTransform();
    const btTransform& tb = b.body->getWorldTransform();
    const btVector3 pivotB = tb.inverse() * (ta * pivotA);
    const btVector3 axisB = tb.getBasis().transpose() * (ta.getBasis() * axisA);
    j.constraint = std::make_unique<btHingeConstraint>(*a.body, *b.body, pivotA, pivotB, axisA, axisB);
    j.b = &b;
    b.joints.push_back(&j);
    b.body->activate(true);
  } else {
    j.constraint = std::make_unique<btHingeConstraint>(*a.body, pivotA, axisA);
  }
  j.a = &a;
  a.joints.push_back(&j);
  a.body->activate(true);
  world_->addConstraint(j.constraint.get(), true);  // hinged bodies do not collide with each other
}

void WorldImpl::computeLevels() {
  levelsDirty_ = false;
  maxLevel_ = 0;
  for (auto& b : bodies_) {
    if (!b) continue;
    int level = 0;
    for (const Object* o = b->comp->object().parent(); o; o = o->parent())
      if (RigidBody* rb = o->getComponent<RigidBody>(); rb && rb->rec_ && rb->world_ == this) ++level;
    b->level = level;
    maxLevel_ = std::max(maxLevel_, level);
  }
}

void WorldImpl::flush() {
  if (colliderQueue_.empty() && bodyQueue_.empty() && !jointsDirty_ && !levelsDirty_ && !bodiesHoles_ && !staticsDirty_)
    return;
  // Colliders first: they decide which bodies need new shapes. Resolving may queue more colliders.
  for (std::size_t i = 0; i < colliderQueue_.size(); ++i) {
    ColliderRec& c = *colliderQueue_[i];
    if (c.resolveDirty) resolve(c);
  }
  for (std::size_t i = 0; i < colliderQueue_.size(); ++i) {
    ColliderRec& c = *colliderQueue_[i];
    c.queued = false;
    if (c.shapeDirty) buildColliderShape(c);
  }
  colliderQueue_.clear();
  for (std::size_t i = 0; i < bodyQueue_.size(); ++i) {
    BodyRec& b = *bodyQueue_[i];
    b.queued = false;
    buildBody(b);
  }
  bodyQueue_.clear();
  retired_.clear();
  if (jointsDirty_) {
    jointsDirty_ = false;
    for (auto& j : joints_)
      if (j->dirty) buildJoint(*j);
  }
  if (bodiesHoles_) {
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), nullptr), bodies_.end());
    bodiesHoles_ = false;
  }
  if (staticsDirty_) {
    statics_.erase(std::remove(statics_.begin(), statics_.end(), nullptr), statics_.end());
    staticsDirty_ = false;
  }
  if (levelsDirty_) computeLevels();
}

// ---- one step ----

void WorldImpl::advance(double seconds) {
  stepsLastAdvance_ = 0;
  if (!(seconds > 0)) return;
  const double step = settings_.fixedStep;
  accumulator_ += seconds;
  int steps = static_cast<int>(std::floor(accumulator_ / step + 1e-6));
  accumulator_ = std::max(0.0, accumulator_ - steps * step);
  if (steps > settings_.maxStepsPerFrame) {
    steps = settings_.maxStepsPerFrame;
    accumulator_ = std::fmod(accumulator_, step);  // the time beyond the cap is dropped
  }
  for (int i = 0; i < steps; ++i) stepOnce(steps - i);
  stepsLastAdvance_ = steps;
}

void WorldImpl::stepOnce(int stepsLeftInFrame) {
  if (dispatching_) {
    log("Physics: a step was asked for from inside a contact or trigger handler; ignored");
    return;
  }
  flush();
  syncMoves(std::max(1, stepsLeftInFrame));
  const auto dt = static_cast<btScalar>(settings_.fixedStep);
  world_->stepSimulation(dt, 0, dt);
  ++stepCount_;
  writeBack();
  collectPairs();
  for (PairEnd e : freshStatics_)
    if (ColliderRec* c = live(e); c && c->actor && !c->actorMoved) c->actor->setActivationState(ISLAND_SLEEPING);
  freshStatics_.clear();
  dispatchEvents();
}

void WorldImpl::syncMoves(int stepsLeft) {
  KeyCache cache;
  bool needFlush = false;
  for (auto& bp : bodies_) {
    BodyRec* b = bp.get();
    if (!b || !b->inWorld) continue;
    const Object& o = *b->object;
    const ChainKeys k = cache.of(o);
    if (k.pose != b->keys.pose) {
      // Moved by code, a tween, a parent or a new parent.
      if (k.path != b->keys.path) levelsDirty_ = true;
      b->keys = k;
      if (worldScale(o) != b->builtScale) {
        for (auto* list : {&b->solids, &b->triggers})
          for (ColliderRec* c : *list) colliderChanged(*c, false);
        needFlush = true;
      }
      const btTransform t = worldPose(o);
      if (b->kinematic) {
        b->glide.target = t;
        b->glide.stepsLeft = stepsLeft;
      } else {
        place(*b->body, t);  // velocity stays
        b->body->activate(true);
      }
    }
    if (b->kinematic && b->glide.stepsLeft > 0) glideStep(*b->body, b->glide);
    if (b->childColliders) {
      for (auto* list : {&b->solids, &b->triggers})
        for (ColliderRec* c : *list) {
          if (c->onOwnerObject) continue;
          const std::optional<ChainKeys> rk = keysBelow(c->comp->object(), o);
          if (!rk || rk->path != c->keys.path) {
            colliderChanged(*c, true);
            needFlush = true;
          } else if (rk->pose != c->keys.pose) {
            colliderChanged(*c, false);
            needFlush = true;
          }
        }
    }
    if (!b->triggers.empty()) moveTriggers(*b);
  }
  for (ColliderRec* c : statics_) {
    if (!c || !c->actor) continue;
    const Object& o = c->comp->object();
    const ChainKeys k = cache.of(o);
    if (k.pose != c->keys.pose) {
      if (k.path != c->keys.path || worldScale(o) != c->builtScale) {
        colliderChanged(*c, k.path != c->keys.path);  // rebuilt where it now is (maybe under a body)
        needFlush = true;
        continue;
      }
      c->keys = k;
      if (!c->actorMoved) {
        // A static collider that moves becomes kinematic, so it pushes what is in its way.
        world_->removeRigidBody(c->actor.get());
        c->actor->setCollisionFlags((c->actor->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                    btCollisionObject::CF_KINEMATIC_OBJECT);
        addToWorld(*c->actor, c->trigger ? kStaticTrigger : kStaticSolid);
        c->actorMoved = true;
      }
      c->glide.target = colliderWorldPose(*c);
      c->glide.stepsLeft = stepsLeft;
    }
    if (c->actorMoved && c->glide.stepsLeft > 0) glideStep(*c->actor, c->glide);
  }
  if (needFlush) flush();
}

void WorldImpl::moveTriggers(BodyRec& b) {
  for (ColliderRec* t : b.triggers)
    if (t->actor) t->actor->setWorldTransform(b.body->getWorldTransform() * t->offset);
}

void WorldImpl::writeBack() {
  for (int level = 0; level <= maxLevel_; ++level) {
    KeyCache cache;
    // The parent's world-to-local transform, shared by a run of siblings (hundreds of drops under one
    // water object cost one inverse).
    const Object* frameParent = nullptr;
    std::uint64_t frameKey = 0;
    Mat4 toLocal(1.0f);
    Quat toLocalRotation = identityRotation();
    auto refreshParent = [&](const Object& o, const Object* parent) {
      const ChainKeys& pk = cache.parentKeys(o);
      if (parent == frameParent && pk.pose == frameKey) return;
      frameParent = parent;
      frameKey = pk.pose;
      toLocal = glm::inverse(parent->transform().worldMatrix());
      toLocalRotation = glm::inverse(parent->transform().rotation());
    };
    for (auto& bp : bodies_) {
      BodyRec* b = bp.get();
      if (!b || !b->inWorld || b->kinematic || b->level != level) continue;
      const btRigidBody& body = *b->body;
      if (!body.isActive()) continue;
      const btTransform& t = body.getWorldTransform();
      const Vec3 p = toVec(t.getOrigin());
      Object& o = *b->object;
      Transform& tr = o.transform();
      const Object* parent = o.parent();
      if (b->rotationLocked) {
        // Turning is frozen about every axis: only the position can have changed (drops).
        if (!parent) {
          tr.setLocalPosition(p);
        } else {
          refreshParent(o, parent);
          tr.setLocalPosition(Vec3(toLocal * Vec4(p, 1.0f)));
        }
        b->keys = cache.of(o);
        continue;
      }
      const Quat q = toQuat(t.getRotation());
      if (!parent) {
        tr.setPose(p, q);
      } else {
        refreshParent(o, parent);
        tr.setLocalPosition(Vec3(toLocal * Vec4(p, 1.0f)));
        tr.setLocalRotation(toLocalRotation * q);
      }
      b->keys = cache.of(o);
    }
  }
}

bool WorldImpl::hasBody(PairEnd e) const {
  const ColliderRec* c = live(e);
  return c && c->owner;
}

bool WorldImpl::asleep(PairEnd e) const {
  const ColliderRec* c = live(e);
  if (!c) return true;
  const btCollisionObject* o = c->owner && !c->trigger ? c->owner->body.get() : c->actor.get();
  return !o || !o->isActive();
}

PairEnd WorldImpl::endOf(const btCollisionObject& o) {
  return PairEnd{static_cast<std::uint32_t>(o.getUserIndex2()), static_cast<std::uint32_t>(o.getUserIndex3())};
}

ColliderRec* WorldImpl::colliderOf(const btCollisionObject* o, int childIndex) const {
  if (o->getUserIndex() == kColliderActor) return static_cast<ColliderRec*>(o->getUserPointer());
  if (o->getUserIndex() != kBodyActor) return nullptr;
  const auto* b = static_cast<const BodyRec*>(o->getUserPointer());
  if (!b->compound) return b->solids.empty() ? nullptr : b->solids[0];
  if (childIndex < 0 || childIndex >= static_cast<int>(b->solids.size())) return nullptr;
  return b->solids[static_cast<std::size_t>(childIndex)];
}

void WorldImpl::collectPairs() {
  tracker_.beginStep();
  const btScalar touch = settings_.touchDistance;
  const int count = dispatcher_->getNumManifolds();
  btPersistentManifold** manifolds = dispatcher_->getInternalManifoldPointer();
  for (int i = 0; i < count; ++i) {
    const btPersistentManifold& m = *manifolds[i];
    const int points = m.getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m.getBody0();
    const btCollisionObject* o1 = m.getBody1();
    // Bullet does not refresh pairs of sleepers; the tracker keeps what they had.
    if (!o0->isActive() && !o1->isActive()) continue;
    // Single-shape objects carry their collider's slot and ticket: a pair already known costs one probe.
    if (o0->getUserIndex2() >= 0 && o1->getUserIndex2() >= 0 &&
        tracker_.refresh(endOf(*o0), endOf(*o1), static_cast<std::size_t>(i)))
      continue;
    const btManifoldPoint& first = m.getContactPoint(0);
    ColliderRec* c0 = colliderOf(o0, first.m_index0);
    ColliderRec* c1 = colliderOf(o1, first.m_index1);
    if (!c0 || !c1 || c0 == c1 || (c0->owner && c0->owner == c1->owner)) continue;
    const PairEnd e0{c0->slot, c0->ticket}, e1{c1->slot, c1->ticket};
    if (tracker_.refresh(e0, e1, static_cast<std::size_t>(i))) continue;
    bool touching = false;
    for (int k = 0; k < points && !touching; ++k) touching = m.getContactPoint(k).getDistance() < touch;
    if (touching) tracker_.start(e0, e1, c0->trigger || c1->trigger, static_cast<std::size_t>(i));
  }
  tracker_.endStep([this](PairEnd e) { return live(e) != nullptr; },
                   [this](PairEnd a, PairEnd b) { return asleep(a) && asleep(b) && (hasBody(a) || hasBody(b)); });
}

void WorldImpl::dispatchEvents() {
  if (tracker_.events().empty()) return;
  dispatchList_ = tracker_.events();
  std::sort(dispatchList_.begin(), dispatchList_.end(), [](const PairEvent& x, const PairEvent& y) {
    if (x.kind != y.kind) return x.kind < y.kind;
    if (x.a.ticket != y.a.ticket) return x.a.ticket < y.a.ticket;
    return x.b.ticket < y.b.ticket;
  });
  dispatching_ = true;
  for (const PairEvent& e : dispatchList_) {
    for (bool sideA : {true, false}) {
      ColliderRec* self = live(sideA ? e.a : e.b);
      if (!self || !live(sideA ? e.b : e.a)) break;
      Object& o = self->comp->object();
      notifyObject(o, e, sideA);
      self = live(sideA ? e.a : e.b);
      if (self && self->owner && &self->owner->comp->object() != &o) notifyObject(self->owner->comp->object(), e, sideA);
    }
  }
  dispatching_ = false;
}

void WorldImpl::notifyObject(Object& target, const PairEvent& e, bool sideA) {
  const Ref<Object> keep = target.ref();
  for (std::size_t i = 0;; ++i) {
    // Re-read everything: the last handler may have switched off either collider or this object.
    Object* o = keep.get();
    if (!o || !o->activeInScene() || i >= o->components().size()) return;
    ColliderRec* self = live(sideA ? e.a : e.b);
    ColliderRec* other = live(sideA ? e.b : e.a);
    if (!self || !other) return;
    Component& c = *o->components()[i];
    switch (e.kind) {
      case PairEventKind::TriggerExit: HandlerCalls::triggerExit(c, *other->comp); break;
      case PairEventKind::TriggerEnter: HandlerCalls::triggerEnter(c, *other->comp); break;
      case PairEventKind::ContactBegin: HandlerCalls::contactBegin(c, *other->comp); break;
    }
  }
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
  std::unique_ptr<btBroadphaseInterface> next = makeBroadphase(settings_, sweepBroadphase_);
  world_->setBroadphase(next.get());
  broadphase_ = std::move(next);
  for (const Entry& e : list) {
    world_->addRigidBody(e.body, e.group, e.mask);
    e.body->forceActivationState(e.activation);
  }
}

}  // namespace dw::detail
