// The physics world: the flush that takes pending joins, leaves and setting changes into Bullet before a
// step, building bodies, colliders, compounds and hinges.

#include "engine/physics/detail/world_impl.h"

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
  if (c.actor->getBroadphaseHandle()) {
    // Bullet wakes nothing when a static solid goes: drops asleep on a pulled pin would hang in the air.
    if (!c.owner && !c.trigger) {
      btVector3 lo, hi;
      c.actor->getAabb(lo, hi);
      wakeBodiesIn(lo, hi);
    }
    world_->removeRigidBody(c.actor.get());
  }
  c.actor.reset();
  c.actorMoved = false;
  c.glide.stepsLeft = 0;
}

void WorldImpl::wakeBodiesIn(const btVector3& lo, const btVector3& hi) {
  const btVector3 margin(kWakeMargin, kWakeMargin, kWakeMargin);
  const btVector3 a = lo - margin, b = hi + margin;
  for (auto& rec : bodies_) {
    if (!rec || !rec->inWorld || rec->kinematic) continue;
    btVector3 blo, bhi;
    rec->body->getAabb(blo, bhi);
    if (blo.x() <= b.x() && bhi.x() >= a.x() && blo.y() <= b.y() && bhi.y() >= a.y() && blo.z() <= b.z() && bhi.z() >= a.z())
      rec->body->activate(true);
  }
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

}  // namespace dw::detail
