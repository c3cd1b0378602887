// The physics world: contact and trigger reports; the pairs Bullet found after a step become begin, enter
// and exit events, handed to the objects in join order.

#include "engine/physics/detail/world_impl.h"

#include <algorithm>

#include "engine/physics/collider.h"
#include "engine/physics/detail/world_parts.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

namespace dw::detail {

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

}  // namespace dw::detail
