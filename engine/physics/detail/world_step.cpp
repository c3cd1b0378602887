// The physics world: one step; the frame's fixed steps, moves made outside physics taken in, Box2D
// stepped, dynamic bodies' poses written back to their objects.

#include "engine/physics/detail/world_impl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/box2d_math.h"
#include "engine/physics/detail/world_parts.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace dw::detail {

namespace {

// Puts a kinematic body 1/stepsLeft of the way to the target before the step, with the velocity of that
// move, so contacts see it where it now is (as a body placed by code) and the solver pushes with it.
// `at` is where it must stand after the step: Box2D moves kinematic bodies on by their velocity.
void glideStep(b2Body& body, Glide& g, float dt, PlanePose& at) {
  const float f = 1.0f / static_cast<float>(g.stepsLeft);
  const b2Vec2 delta = f * (g.target.p - body.GetPosition());
  const float turn = f * turnBetween(body.GetAngle(), g.target.angle);
  at = PlanePose{body.GetPosition() + delta, body.GetAngle() + turn};
  body.SetTransform(at.p, at.angle);
  body.SetLinearVelocity((1.0f / dt) * delta);
  body.SetAngularVelocity(turn / dt);
  body.SetAwake(true);
  --g.stepsLeft;
}

void stopGlide(b2Body& body) {
  if (body.GetLinearVelocity().LengthSquared() > 0.0f || body.GetAngularVelocity() != 0.0f) {
    body.SetLinearVelocity(b2Vec2(0, 0));
    body.SetAngularVelocity(0);
  }
}

}  // namespace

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
    scene_->log().write("Physics: a step was asked for from inside a contact or trigger handler; ignored");
    return;
  }
  flush();
  syncMoves(std::max(1, stepsLeftInFrame));
  // Pairs for what was placed, switched or rebuilt since the last step are found now, so this step
  // already tests them; Box2D alone would find them only after it.
  const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
  const auto dt = static_cast<float>(settings_.fixedStep);
  // Continuous collision costs a time-of-impact search for every body touching a wall; it runs only in
  // steps where some awake body moves fast enough to pass through something.
  bool fast = false;
  if (settings_.continuousCollision)
    for (const auto& b : bodies_)
      if (b && b->sweepSpeed > 0.0f && b->body->IsAwake() &&
          b->body->GetLinearVelocity().LengthSquared() > b->sweepSpeed * b->sweepSpeed) {
        fast = true;
        break;
      }
  world_->SetContinuousPhysics(fast);
  world_->Step(dt, settings_.solverIterations, settings_.positionIterations);
  ++stepCount_;
  for (const Glided& g : glided_) g.body->SetTransform(g.at.p, g.at.angle);
  glided_.clear();
  if (anyFrozenAxis_) holdFrozenAxes();
  writeBack();
  collectPairs();
  dispatchEvents();
}

void WorldImpl::glide(b2Body& body, Glide& g, float dt) {
  glided_.push_back(Glided{&body, {}});
  glideStep(body, g, dt, glided_.back().at);
}

void WorldImpl::holdFrozenAxes() {
  for (auto& bp : bodies_) {
    BodyRec* b = bp.get();
    if (!b || !(b->freezeX || b->freezeY) || b->kinematic) continue;
    b2Body& body = *b->body;
    b2Vec2 p = body.GetPosition(), v = body.GetLinearVelocity();
    if (b->freezeX) {
      p.x = b->frozenAt.x;
      v.x = 0;
    }
    if (b->freezeY) {
      p.y = b->frozenAt.y;
      v.y = 0;
    }
    if (p != body.GetPosition()) body.SetTransform(p, body.GetAngle());
    body.SetLinearVelocity(v);
  }
}

void WorldImpl::syncMoves(int stepsLeft) {
  KeyCache cache;
  bool needFlush = false;
  const auto dt = static_cast<float>(settings_.fixedStep);
  for (auto& bp : bodies_) {
    BodyRec* b = bp.get();
    if (!b || !b->body) continue;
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
      const Vec3 p = o.transform().position();
      const Quat q = o.transform().rotation();
      if (b->kinematic) {
        b->glide.target = planePose(p, q);
        b->glide.stepsLeft = stepsLeft;
        b->tilt = glm::inverse(aboutZ(b->glide.target.angle)) * q;
        if (b->z != p.z) {
          b->z = p.z;
          updateDepths(*b);
        }
      } else {
        placeBody(*b, o);  // velocity stays
        b->body->SetAwake(true);
      }
    }
    if (b->kinematic) {
      if (b->glide.stepsLeft > 0) glide(*b->body, b->glide, dt);
      else stopGlide(*b->body);
    }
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
      const Vec3 center = o.transform().position() + o.transform().rotation() * (c->comp->center() * c->builtScale);
      if (!c->actorMoved && !c->trigger) {
        // A static solid that moves becomes kinematic, so it pushes what is in its way.
        c->actor->SetType(b2_kinematicBody);
      }
      c->actorMoved = true;
      c->glide.target = PlanePose{toB2(center), turnAboutZ(o.transform().rotation())};
      c->glide.stepsLeft = stepsLeft;
      const float lo = center.z - c->halfDepth, hi = center.z + c->halfDepth;
      if (lo != c->zLo || hi != c->zHi) {
        c->zLo = lo;
        c->zHi = hi;
        for (b2Fixture* f : c->fixtures) f->Refilter();
      }
    }
    if (!c->actorMoved) continue;
    if (c->trigger) {
      // A trigger volume pushes nothing: it is simply put where it goes.
      if (c->glide.stepsLeft > 0) {
        c->actor->SetTransform(c->glide.target.p, c->glide.target.angle);
        c->actor->SetAwake(true);
        c->glide.stepsLeft = 0;
      }
    } else if (c->glide.stepsLeft > 0) {
      glide(*c->actor, c->glide, dt);
    } else {
      stopGlide(*c->actor);
    }
  }
  if (needFlush) flush();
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
      if (!b || !b->body || b->kinematic || b->leftOut || b->level != level) continue;
      const b2Body& body = *b->body;
      if (!body.IsAwake()) continue;
      const Vec3 p = toVec(body.GetPosition(), b->z);
      Object& o = *b->object;
      Transform& tr = o.transform();
      const Object* parent = o.parent();
      if (b->rotationLocked) {
        // Turning is frozen: only the position can have changed (drops).
        if (!parent) {
          tr.setLocalPosition(p);
        } else {
          refreshParent(o, parent);
          tr.setLocalPosition(Vec3(toLocal * Vec4(p, 1.0f)));
        }
        b->keys = cache.of(o);
        continue;
      }
      const Quat q = aboutZ(body.GetAngle()) * b->tilt;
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

}  // namespace dw::detail
