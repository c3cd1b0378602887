// The physics world: the flush that takes pending joins, leaves and setting changes into Box2D before a
// step, building bodies, their fixtures and hinges.

#include "engine/physics/detail/world_impl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/box2d_math.h"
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

void WorldImpl::dropFixtures(ColliderRec& c) {
  if (c.fixtures.empty()) return;
  b2Body* on = c.fixtures.front()->GetBody();
  for (b2Fixture* f : c.fixtures) on->DestroyFixture(f);
  c.fixtures.clear();
}

void WorldImpl::dropActor(ColliderRec& c) {
  if (!c.actor) return;
  // A static solid that goes wakes what rests on it: drops asleep on a pulled pin would hang in the air.
  if (!c.owner && !c.trigger && !c.fixtures.empty()) {
    b2AABB box = c.fixtures.front()->GetAABB(0);
    for (b2Fixture* f : c.fixtures) box.Combine(f->GetAABB(0));
    wakeBodiesIn(box);
  }
  c.fixtures.clear();
  world_->DestroyBody(c.actor);
  c.actor = nullptr;
  c.actorMoved = false;
  c.glide.stepsLeft = 0;
}

void WorldImpl::wakeBodiesIn(const b2AABB& box) {
  struct Waker : b2QueryCallback {
    bool ReportFixture(b2Fixture* f) override {
      if (f->GetBody()->GetType() == b2_dynamicBody) f->GetBody()->SetAwake(true);
      return true;
    }
  } waker;
  b2AABB wide = box;
  wide.lowerBound -= b2Vec2(wakeMargin, wakeMargin);
  wide.upperBound += b2Vec2(wakeMargin, wakeMargin);
  world_->QueryAABB(&waker, wide);
}

void WorldImpl::resolve(ColliderRec& c) {
  c.resolveDirty = false;
  BodyRec* owner = findOwner(*c.comp);
  const bool trigger = c.comp->isTrigger();
  c.shapeDirty = true;
  if (c.built && owner == c.owner && trigger == c.trigger) return;
  detachFromOwner(c);
  dropFixtures(c);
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

PlanePose WorldImpl::offsetInOwner(const ColliderRec& c) const {
  const Object& o = c.comp->object();
  const Object& top = c.owner->comp->object();
  // The collider's centre and turn in the owner's frame, through the objects between them.
  const Mat4 toOwner = glm::inverse(top.transform().worldMatrix()) * o.transform().worldMatrix();
  const Vec3 local = Vec3(toOwner * Vec4(c.comp->center(), 1.0f));
  const Vec3 ownerScale = worldScale(top);
  const Vec3 at = local * ownerScale;
  const Quat turn = glm::inverse(top.transform().rotation()) * o.transform().rotation();
  return PlanePose{b2Vec2(at.x, at.y), c.onOwnerObject ? 0.0f : turnAboutZ(turn)};
}

void WorldImpl::addFixtures(ColliderRec& c, b2Body& on, const PlanePose& at, float density) {
  const PlaneShape shape = makeShape(*c.comp, c.builtScale);
  c.halfDepth = shape.halfDepth;
  const b2Rot r(at.angle);
  for (const PlaneShape::Part& part : shape.parts) {
    const b2Vec2 center = at.p + b2Mul(r, part.center);
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (part.circle) {
      circle.m_p = center;
      circle.m_radius = part.radius;
      def.shape = &circle;
    } else {
      // Box2D rounds every box with a skin of b2_polygonRadius (1 cm) around it: the core is made that much
      // smaller, so the box meets others where its size says.
      auto core = [](float h) { return std::max(h - b2_polygonRadius, h * 0.5f); };
      box.SetAsBox(core(part.half.x), core(part.half.y), center, at.angle);
      def.shape = &box;
    }
    def.friction = std::max(0.0f, c.comp->friction());
    def.restitution = std::clamp(c.comp->bounciness(), 0.0f, 1.0f);
    def.restitutionThreshold = 1.0f;
    def.isSensor = c.trigger;
    def.density = density;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    c.fixtures.push_back(on.CreateFixture(&def));
  }
}

void WorldImpl::buildColliderShape(ColliderRec& c) {
  c.shapeDirty = false;
  c.built = true;
  const Object& o = c.comp->object();
  c.builtScale = worldScale(o);
  dropFixtures(c);
  if (c.owner) {
    c.offset = offsetInOwner(c);
    const Vec3 center = o.transform().position() + o.transform().rotation() * (c.comp->center() * c.builtScale);
    c.offsetZ = center.z - c.owner->comp->object().transform().position().z;
    c.zLo = c.zHi = 0.0f;  // set by the owner's next depth update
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
  const Object& o = c.comp->object();
  const Vec3 center = o.transform().position() + o.transform().rotation() * (c.comp->center() * c.builtScale);
  b2BodyDef def;
  // A static trigger volume is a body that never moves, typed dynamic so Box2D also tests it against
  // kinematic bodies (it tests no pair without a dynamic side); sensors take no pushes, and gravity is off.
  def.type = c.trigger ? b2_dynamicBody : b2_staticBody;
  def.gravityScale = 0.0f;
  def.fixedRotation = true;
  def.position = toB2(center);
  def.angle = turnAboutZ(o.transform().rotation());
  c.actor = world_->CreateBody(&def);
  addFixtures(c, *c.actor, PlanePose{}, 0.0f);
  c.zLo = center.z - c.halfDepth;
  c.zHi = center.z + c.halfDepth;
  for (b2Fixture* f : c.fixtures) f->Refilter();
}

void WorldImpl::rebuildBodyShape(BodyRec& b) {
  b.shapeDirty = false;
  b.childColliders = false;
  for (auto* list : {&b.solids, &b.triggers})
    for (ColliderRec* c : *list) {
      b.childColliders |= !c->onOwnerObject;
      dropFixtures(*c);
      addFixtures(*c, *b.body, c->offset, 0.0f);
    }
  b.builtScale = worldScale(b.comp->object());
  updateDepths(b);
}

void WorldImpl::updateDepths(BodyRec& b) {
  for (auto* list : {&b.solids, &b.triggers})
    for (ColliderRec* c : *list) {
      const float lo = b.z + c->offsetZ - c->halfDepth, hi = b.z + c->offsetZ + c->halfDepth;
      if (lo == c->zLo && hi == c->zHi) continue;
      c->zLo = lo;
      c->zHi = hi;
      for (b2Fixture* f : c->fixtures) f->Refilter();
    }
}

void WorldImpl::placeBody(BodyRec& b, const Object& o) {
  const Vec3 p = o.transform().position();
  const Quat q = o.transform().rotation();
  const float angle = turnAboutZ(q);
  b.tilt = glm::inverse(aboutZ(angle)) * q;
  b.body->SetTransform(toB2(p), angle);
  b.frozenAt = toB2(p);
  if (b.z != p.z) {
    b.z = p.z;
    updateDepths(b);
  }
}

bool WorldImpl::crowded(const BodyRec& b) const {
  float smallest = 0.0f;
  for (const ColliderRec* c : b.solids)
    for (const b2Fixture* f : c->fixtures) {
      const b2AABB& box = f->GetAABB(0);
      const float s = std::min(box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y) * 0.5f;
      smallest = smallest == 0.0f ? s : std::min(smallest, s);
    }
  if (smallest <= 0.0f) return false;
  struct Counter : b2QueryCallback {
    const b2Body* self;
    b2Vec2 at;
    float near2;
    int count = 0;
    bool ReportFixture(b2Fixture* f) override {
      const b2Body* other = f->GetBody();
      // A body is counted once, by its first fixture.
      if (other != self && other->GetType() == b2_dynamicBody && other->IsEnabled() && f == other->GetFixtureList() &&
          b2DistanceSquared(other->GetPosition(), at) < near2)
        ++count;
      return count <= crowd;
    }
  } counter;
  counter.self = b.body;
  counter.at = b.body->GetPosition();
  const float near = smallest * 0.25f;
  counter.near2 = near * near;
  b2AABB probe;
  probe.lowerBound = counter.at - b2Vec2(near, near);
  probe.upperBound = counter.at + b2Vec2(near, near);
  world_->QueryAABB(&counter, probe);
  return counter.count > crowd;
}

void WorldImpl::applyBodyProps(BodyRec& b) {
  b.propsDirty = false;
  RigidBody& rb = *b.comp;
  b2Body& body = *b.body;
  const bool kin = rb.isKinematic_;
  body.SetFixedRotation(rb.freezeRotZ_);
  if (!kin) {
    float mass = rb.mass_;
    if (!(mass > 0.0f) || !std::isfinite(mass)) {
      if (!b.massWarned)
        scene_->log().write(where(rb, "RigidBody") + ": mass " + std::to_string(mass) + " must be above 0 on a dynamic body; using 1");
      b.massWarned = true;
      mass = 1.0f;
    } else {
      b.massWarned = false;
    }
    // Turning inertia from the solid shapes about the object's origin, which is the centre of mass.
    b2MassData md{mass, b2Vec2(0, 0), 0.0f};
    bool any = false;
    for (ColliderRec* c : b.solids)
      for (b2Fixture* f : c->fixtures) {
        f->SetDensity(1.0f);
        any = true;
      }
    if (any) {
      body.ResetMassData();
      b2MassData unit;
      body.GetMassData(&unit);
      md.I = unit.mass > 0.0f ? unit.I * mass / unit.mass : 0.0f;
      for (ColliderRec* c : b.solids)
        for (b2Fixture* f : c->fixtures) f->SetDensity(0.0f);
    }
    if (!(md.I > 0.0f)) md.I = 0.1f * mass;  // a ball of radius 0.5
    body.SetMassData(&md);
  }
  body.SetGravityScale(rb.useGravity_ ? 1.0f : 0.0f);
  // Box2D scales velocity by 1 / (1 + dt·damping) each step: for small steps that is e^(−damping·dt).
  bool badDrag = false;
  auto damping = [&](float drag, const char* what) {
    if (drag < 0.0f || !std::isfinite(drag)) {
      if (!b.dragWarned)
        scene_->log().write(where(rb, "RigidBody") + ": " + what + " " + std::to_string(drag) + " must not be negative; using 0");
      badDrag = true;
      drag = 0.0f;
    }
    return drag;
  };
  body.SetLinearDamping(damping(rb.drag_, "drag"));
  body.SetAngularDamping(damping(rb.angularDrag_, "angularDrag"));
  b.dragWarned = badDrag;
  b.freezeX = rb.freezePosX_;
  b.freezeY = rb.freezePosY_;
  if (b.freezeX || b.freezeY) {
    anyFrozenAxis_ = true;
    b.frozenAt = body.GetPosition();
  }
  b.rotationLocked = rb.freezeRotZ_;
  b2Vec2 v = body.GetLinearVelocity();
  if (b.freezeX) v.x = 0;
  if (b.freezeY) v.y = 0;
  body.SetLinearVelocity(v);
  // Swept only when a step moves it more than half its smallest size.
  float smallest = 0.0f;
  for (ColliderRec* c : b.solids)
    for (b2Fixture* f : c->fixtures) {
      const b2AABB& box = f->GetAABB(0);
      const float s = std::min(box.upperBound.x - box.lowerBound.x, box.upperBound.y - box.lowerBound.y) * 0.5f;
      smallest = smallest == 0.0f ? s : std::min(smallest, s);
    }
  b.sweepSpeed = settings_.continuousCollision && !kin && smallest > 0.0f
                     ? smallest / static_cast<float>(settings_.fixedStep)
                     : 0.0f;
}

void WorldImpl::buildBody(BodyRec& b) {
  RigidBody& rb = *b.comp;
  const b2BodyType type = rb.isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
  if (b.body->GetType() != type) {
    b.body->SetType(type);
    if (rb.isKinematic_) {
      // Frozen where it is: a kinematic body moves only as code moves it.
      b.body->SetLinearVelocity(b2Vec2(0, 0));
      b.body->SetAngularVelocity(0);
    }
    // Box2D drops the body's contacts and would find them again only after the next step, a step in which
    // its trigger pairs would seem to end; new fixtures are matched before the step.
    b.shapeDirty = true;
    b.glide.stepsLeft = 0;
  }
  b.kinematic = rb.isKinematic_;
  if (b.shapeDirty) rebuildBodyShape(b);
  applyBodyProps(b);
  if (b.keys == ChainKeys{}) {
    placeBody(b, rb.object());
    b.keys = keysUp(&rb.object());
    if (!b.kinematic && crowded(b)) {
      // Bodies placed on one point all overlap: Box2D would test every pair of them every step, so their
      // cost would grow as the square of their number. Past crowd the rest stay out of the simulation.
      b.leftOut = true;
      b.body->SetEnabled(false);
      if (!crowdLogged_) {
        const b2Vec2 at = b.body->GetPosition();
        char where[64];
        std::snprintf(where, sizeof where, "(%.2f, %.2f)", static_cast<double>(at.x), static_cast<double>(at.y));
        scene_->log().write("Physics: more than " + std::to_string(crowd) + " bodies placed on top of one another near " + where +
            "; the rest are left out of physics");
        crowdLogged_ = true;
      }
    }
  }
  if (!b.leftOut) b.body->SetAwake(true);
}

void WorldImpl::dropJoint(JointRec& j) {
  if (j.constraint) {
    world_->DestroyJoint(j.constraint);
    j.constraint = nullptr;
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
    if (!j.warned) scene_->log().write(where(h, "HingeJoint") + ": needs a RigidBody on the same object");
    j.warned = true;
    return;  // stays dirty: tried again when a body joins
  }
  RigidBody* other = h.connectedBody_.get();
  if (other == own) {
    if (!j.warned) scene_->log().write(where(h, "HingeJoint") + ": connected to its own body; hinged to the world instead");
    j.warned = true;
    other = nullptr;
  }
  if (!own->rec_ || !own->rec_->body || (other && (!other->rec_ || !other->rec_->body))) return;
  j.dirty = false;
  BodyRec& a = *own->rec_;
  if (glm::length(h.axis_) < 1e-6f) scene_->log().write(where(h, "HingeJoint") + ": axis is zero; using (0, 0, 1)");
  // In the plane every hinge turns about z, whatever its axis says.
  const b2Vec2 anchor = a.body->GetWorldPoint(toB2(h.anchor_ * worldScale(h.object())));
  b2RevoluteJointDef def;
  def.collideConnected = false;  // hinged bodies do not collide with each other
  if (other) {
    BodyRec& b = *other->rec_;
    def.Initialize(a.body, b.body, anchor);
    j.b = &b;
    b.joints.push_back(&j);
    b.body->SetAwake(true);
  } else {
    def.Initialize(a.body, ground_, anchor);
  }
  j.constraint = world_->CreateJoint(&def);
  j.a = &a;
  a.joints.push_back(&j);
  a.body->SetAwake(true);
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
