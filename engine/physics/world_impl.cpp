/*
 * Keeps a Box2D world in step with the scene's bodies, colliders and joints, and casts rays
 * through it. A component that joins gets a heap record, and the two point at each other until a
 * remove call or the destructor cuts both links. Most changes only set dirty flags and queue the
 * record for flush(), which raycast calls first so that it sees them. Queues, statics_ and Box2D
 * user data hold raw record pointers, so a record must leave them before it is freed.
 */
#include "engine/physics/detail/world_impl.h"

#include <algorithm>
#include <cmath>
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

// Contents: collision groups; construction; joining and leaving; ray casts; settings. The flush, one
// step, contact events and shapes are in detail/world_flush.cpp, world_step.cpp, world_events.cpp and
// world_shapes.cpp.

int maskOf(int category) {
  // The table is symmetric: a pair stands in both rows or in neither, so change both together.
  // Kinematic and static solids do not meet their own kind or each other, and static triggers
  // ignore static solids.
  switch (category) {
    case DynamicSolid: return DynamicSolid | KinematicSolid | StaticSolid | BodyTrigger | StaticTrigger;
    case KinematicSolid: return DynamicSolid | BodyTrigger | StaticTrigger;
    case StaticSolid: return DynamicSolid | BodyTrigger;
    case BodyTrigger: return DynamicSolid | KinematicSolid | StaticSolid | BodyTrigger | StaticTrigger;
    case StaticTrigger: return DynamicSolid | KinematicSolid | BodyTrigger;
    default: return 0;
  }
}

int ColliderRec::category() const {
  // The trigger test comes first, so a trigger on a kinematic body is a BodyTrigger, not a
  // KinematicSolid.
  if (owner) return trigger ? BodyTrigger : owner->kinematic ? KinematicSolid : DynamicSolid;
  return trigger ? StaticTrigger : StaticSolid;
}

// ---- construction ----

WorldImpl::WorldImpl(Scene& scene) : scene_(&scene) {
  world_ = std::make_unique<b2World>(b2Vec2(settings_.gravity.x, settings_.gravity.y));
  // Box2D keeps only the pointers, so filter_ and surfaces_ must live as long as the world.
  world_->SetContactFilter(&filter_);
  world_->SetContactListener(&surfaces_);
  b2BodyDef def;
  ground_ = world_->CreateBody(&def);
  // Runs the defaults through the same checks as later settings; no body exists yet to be queued.
  setSettings(settings_);
}

WorldImpl::~WorldImpl() {
  // Components outlive nothing here but may still hold pointers: cut them loose. The b2World frees every
  // body, fixture and joint with it.
  for (auto& j : joints_) {
    j->comp->world_ = nullptr;
    j->comp->rec_ = nullptr;
  }
  for (auto& c : colliders_) {
    if (!c) continue;
    c->comp->world_ = nullptr;
    c->comp->rec_ = nullptr;
  }
  for (auto& b : bodies_) {
    if (!b) continue;
    b->comp->world_ = nullptr;
    b->comp->rec_ = nullptr;
  }
  joints_.clear();
  bodies_.clear();
  colliders_.clear();
  world_.reset();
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
  b2BodyDef def;
  def.type = rb.isKinematic_ ? b2_kinematicBody : b2_dynamicBody;
  // Leads from a Box2D body back to its record. The record is on the heap, so its address holds
  // when bodies_ grows.
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&b);
  b.body = world_->CreateBody(&def);
  b.kinematic = rb.isKinematic_;
  placeBody(b, rb.object());
  rb.world_ = this;
  rb.rec_ = &b;
  bodies_.push_back(std::move(rec));
  ++bodyCount_;
  // Properties go on before the impulse, because mass decides its effect: an impulse of 6 on a
  // mass of 2 adds a speed of 3.
  applyBodyProps(b);
  // Motion asked for before joining is applied now, minus the frozen axes: a pending (3, 4) with x
  // frozen becomes (0, 4).
  b.body->SetLinearVelocity(b2Vec2(rb.freezePosX_ ? 0.0f : rb.pendingVelocity_.x, rb.freezePosY_ ? 0.0f : rb.pendingVelocity_.y));
  b.body->SetAngularVelocity(rb.freezeRotZ_ ? 0.0f : rb.pendingAngular_.z);
  if (!rb.isKinematic_) {
    b.body->ApplyForceToCenter(toB2(rb.pendingForce_), true);
    b.body->ApplyLinearImpulseToCenter(toB2(rb.pendingImpulse_), true);
  }
  // Cleared for a kinematic body too, whose pending force and impulse are thus dropped unused.
  rb.pendingVelocity_ = rb.pendingAngular_ = rb.pendingForce_ = rb.pendingImpulse_ = Vec3(0.0f);
  // Colliders below may have belonged to a body above or been static until now.
  for (Collider* c : rb.object().getComponentsInChildren<Collider>(true))
    if (c->rec_ && c->world_ == this) {
      c->rec_->resolveDirty = true;
      queue(*c->rec_);
    }
  queue(b);
  levelsDirty_ = true;
  // A joint without a constraint may have been waiting for this body, so it gets another try.
  for (auto& j : joints_)
    if (!j->constraint) {
      j->dirty = true;
      jointsDirty_ = true;
    }
}

void WorldImpl::removeBody(RigidBody& rb) {
  BodyRec* b = rb.rec_;
  if (!b) return;
  // Walks a copy, so dropJoint is free to change b->joints. Joints must go before DestroyBody,
  // which frees those still attached.
  for (JointRec* j : std::vector<JointRec*>(b->joints)) {
    dropJoint(*j);
    j->dirty = true;
    jointsDirty_ = true;
  }
  for (auto* list : {&b->solids, &b->triggers})
    for (ColliderRec* c : *list) {
      // Fixtures also go before DestroyBody frees them. The collider itself stays in the world,
      // ownerless, and is queued to be resolved and built again.
      dropFixtures(*c);
      c->owner = nullptr;
      c->resolveDirty = true;
      c->shapeDirty = true;
      c->built = false;
      queue(*c);
    }
  // What rested on it must not hang in the air.
  if (b->body) {
    // DestroyBody deletes the contact list, so the neighbours must be woken before it.
    for (b2ContactEdge* e = b->body->GetContactList(); e; e = e->next)
      if (e->contact->IsTouching()) e->other->SetAwake(true);
    world_->DestroyBody(b->body);
    b->body = nullptr;
  }
  if (b->queued) bodyQueue_.erase(std::find(bodyQueue_.begin(), bodyQueue_.end(), b));
  for (auto& p : bodies_)
    if (p.get() == b) {
      // Leaves a null hole instead of shifting the vector, so loops over bodies_ must skip nulls.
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
  if (b.body && !b.shapeDirty) {
    buildBody(b);
    // Once both flags are clear the queue entry has no work left; otherwise it stays for the
    // flush.
    if (b.queued && !b.propsDirty && !b.shapeDirty) {
      b.queued = false;
      bodyQueue_.erase(std::find(bodyQueue_.begin(), bodyQueue_.end(), &b));
    }
  }
}

void WorldImpl::wake(BodyRec& b) { b.body->SetAwake(true); }

void WorldImpl::addCollider(Collider& c) {
  assert(!c.rec_ && "a collider joined twice");
  std::uint32_t slot;
  // Freed slots are reused, last freed first. With slots 0 to 2 in use, removing 1 and adding a
  // collider gives the new one slot 1 again, but a new ticket, which tells it from the old one.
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

// Every raw pointer to the record, in its owner, statics_ and the queue, must be gone before the
// reset near the end frees it.
void WorldImpl::removeCollider(Collider& comp) {
  ColliderRec* c = comp.rec_;
  if (!c) return;
  detachFromOwner(*c);
  dropFixtures(*c);
  dropActor(*c);
  auto it = std::find(statics_.begin(), statics_.end(), c);
  if (it != statics_.end()) {
    *it = nullptr;
    staticsDirty_ = true;
  }
  if (c->queued) colliderQueue_.erase(std::find(colliderQueue_.begin(), colliderQueue_.end(), c));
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
  // Unlike bodies_ and colliders_, joints_ is really erased from, so its loops need no null check.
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

// A fixture's outline as the ray must see it: a box with its skin (Box2D's ray test sees only the core).
struct Outline {
  b2CircleShape circle;
  b2PolygonShape box;
  const b2Shape* shape = nullptr;
  // Relies on SetAsBox's vertex order: normals 1 and 2 are the box's own x and y axes, and vertex
  // 2 is the corner positive on both. Projecting that corner gives the half sizes; a core of 0.49
  // with a skin of 0.01 becomes 0.5.
  explicit Outline(const b2Fixture& f) {
    if (f.GetType() != b2Shape::e_polygon) {
      shape = f.GetShape();
      return;
    }
    const auto& p = *static_cast<const b2PolygonShape*>(f.GetShape());
    const b2Vec2 c = p.m_centroid, ax = p.m_normals[1], ay = p.m_normals[2];
    const b2Vec2 corner = p.m_vertices[2] - c;
    box.SetAsBox(b2Dot(corner, ax) + p.m_radius, b2Dot(corner, ay) + p.m_radius, c, std::atan2(ax.y, ax.x));
    box.m_radius = 0.0f;
    shape = &box;
  }
};

// Gathers the fixtures whose boxes the ray's shadow in the plane crosses.
struct BoxQuery : b2QueryCallback {
  std::vector<b2Fixture*> found;
  bool ReportFixture(b2Fixture* f) override {
    found.push_back(f);
    return true;
  }
};

}  // namespace

std::optional<RaycastHit> WorldImpl::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                             std::uint32_t layerMask, bool hitTriggers) {
  const float len = glm::length(direction);
  // Written as negated comparisons so that NaN is turned away too.
  if (!(len > 1e-9f) || !(maxDistance > 0.0f)) return std::nullopt;
  flush();
  const Vec3 dir = direction / len;
  const Vec3 end = origin + dir * maxDistance;
  BoxQuery query;
  b2AABB box;
  box.lowerBound = b2Vec2(std::min(origin.x, end.x), std::min(origin.y, end.y));
  box.upperBound = b2Vec2(std::max(origin.x, end.x), std::max(origin.y, end.y));
  world_->QueryAABB(&query, box);
  // Colliders are slabs in z: the ray is cut to the part inside a collider's slab, and that part is cast in
  // the plane. Entering the slab inside the outline hits the slab's face.
  float best = maxDistance;
  const ColliderRec* hitRec = nullptr;
  Vec3 hitNormal(0.0f);
  for (b2Fixture* f : query.found) {
    const auto* c = reinterpret_cast<const ColliderRec*>(f->GetUserData().pointer);
    if (!c || (c->trigger && !hitTriggers) || !((layerMask >> c->comp->object().layer()) & 1u)) continue;
    // Starting from the best hit so far cuts off whatever lies beyond it.
    float t0 = 0.0f, t1 = best;
    if (std::abs(dir.z) < 1e-6f) {
      if (origin.z < c->zLo || origin.z > c->zHi) continue;
    } else {
      // For a slab from z -0.5 to 0.5 and a ray from z -2.5 straight along +z, ta is 2 and tb is
      // 3, so only distances 2 to 3 are cast. The swap serves rays going down in z.
      float ta = (c->zLo - origin.z) / dir.z, tb = (c->zHi - origin.z) / dir.z;
      if (ta > tb) std::swap(ta, tb);
      t0 = std::max(t0, ta);
      t1 = std::min(t1, tb);
      if (t0 > t1) continue;
    }
    const Vec3 a = origin + dir * t0, b = origin + dir * t1;
    const Outline outline(*f);
    const b2Transform& xf = f->GetBody()->GetTransform();
    // A positive t0 means the ray began outside the slab, so this is a hit on its face, with the
    // normal against the ray.
    if (t0 > 0.0f && outline.shape->TestPoint(xf, toB2(a))) {
      if (t0 < best) {
        best = t0;
        hitRec = c;
        hitNormal = Vec3(0.0f, 0.0f, dir.z > 0 ? -1.0f : 1.0f);
      }
      continue;
    }
    // With almost no length in the plane, the ray runs along z beside the outline or starts within
    // the slab, and no side can be hit.
    if (b2DistanceSquared(toB2(a), toB2(b)) < 1e-12f) continue;
    b2RayCastInput in;
    in.p1 = toB2(a);
    in.p2 = toB2(b);
    in.maxFraction = 1.0f;
    for (int child = 0; child < outline.shape->GetChildCount(); ++child) {
      b2RayCastOutput out;
      if (!outline.shape->RayCast(&out, in, xf, child)) continue;
      // The fraction covers only the cut part: with t0 2, t1 6 and fraction 0.25 the distance is
      // 3.
      const float t = t0 + out.fraction * (t1 - t0);
      if (t < best) {
        best = t;
        hitRec = c;
        hitNormal = glm::normalize(Vec3(out.normal.x, out.normal.y, 0.0f));
      }
    }
  }
  if (!hitRec) return std::nullopt;
  RaycastHit hit;
  hit.collider = hitRec->comp;
  hit.object = &hitRec->comp->object();
  hit.point = origin + dir * best;
  hit.normal = hitNormal;
  hit.distance = best;
  return hit;
}

// ---- settings ----

void WorldImpl::setSettings(const PhysicsSettings& wanted) {
  // A copy, since the constructor passes settings_ itself and the values may be corrected below.
  PhysicsSettings s = wanted;
  if (!(s.fixedStep > 0.0)) {
    scene_->log().write("Physics: fixedStep " + std::to_string(s.fixedStep) + " must be above 0; using 1/60");
    s.fixedStep = 1.0 / 60.0;
  }
  if (s.maxStepsPerFrame < 1) {
    scene_->log().write("Physics: maxStepsPerFrame " + std::to_string(s.maxStepsPerFrame) + " must be at least 1; using 1");
    s.maxStepsPerFrame = 1;
  }
  s.solverIterations = std::max(1, s.solverIterations);
  s.positionIterations = std::max(1, s.positionIterations);
  settings_ = s;
  world_->SetGravity(b2Vec2(s.gravity.x, s.gravity.y));
  for (auto& b : bodies_)
    if (b) {
      // Bodies take the new settings up when their queued properties are next applied.
      b->propsDirty = true;
      queue(*b);
    }
}

}  // namespace dw::detail
