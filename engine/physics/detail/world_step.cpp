// The physics world: one step; the frame's fixed steps, moves made outside physics taken in, Bullet
// stepped, dynamic bodies' poses written back to their objects.

#include "engine/physics/detail/world_impl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/world_parts.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace dw::detail {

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

}  // namespace dw::detail
