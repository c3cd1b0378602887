// The physics world: contact and trigger reports; the touching contacts Box2D holds after a step become
// begin, enter and exit events, handed to the objects in join order.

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

// A collider that is gone or has no fixtures counts as asleep, and so does one on a static body. A
// static trigger's actor is typed dynamic, so its awake flag decides.
bool WorldImpl::asleep(PairEnd e) const {
  const ColliderRec* c = live(e);
  if (!c || c->fixtures.empty()) return true;
  const b2Body* body = c->fixtures.front()->GetBody();
  return body->GetType() == b2_staticBody || !body->IsAwake();
}

void WorldImpl::collectPairs() {
  tracker_.beginStep();
  std::size_t place = 0;
  // `place` counts every contact in the list, including those skipped below, so it is the
  // contact's position in Box2D's list.
  for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext(), ++place) {
    if (!k->IsTouching()) continue;
    b2Fixture* fa = k->GetFixtureA();
    b2Fixture* fb = k->GetFixtureB();
    // Box2D does not refresh pairs of sleepers; the tracker keeps what they had.
    if (!fa->GetBody()->IsAwake() && !fb->GetBody()->IsAwake()) continue;
    const auto* c0 = reinterpret_cast<const ColliderRec*>(fa->GetUserData().pointer);
    const auto* c1 = reinterpret_cast<const ColliderRec*>(fb->GetUserData().pointer);
    // Two static colliders both have a null owner, so the owner comparison applies only when there
    // is one.
    if (!c0 || !c1 || c0 == c1 || (c0->owner && c0->owner == c1->owner)) continue;
    // The ticket tells a collider from a later one in the same slot: live() returns null when it
    // differs.
    const PairEnd e0{c0->slot, c0->ticket}, e1{c1->slot, c1->ticket};
    if (tracker_.refresh(e0, e1, place)) continue;
    tracker_.start(e0, e1, c0->trigger || c1->trigger, place);
  }
  // The second test picks out resting pairs: a crate asleep on a static floor passes, two static
  // colliders do not, since neither has a body.
  tracker_.endStep([this](PairEnd e) { return live(e) != nullptr; },
                   [this](PairEnd a, PairEnd b) { return asleep(a) && asleep(b) && (hasBody(a) || hasBody(b)); });
}

void WorldImpl::dispatchEvents() {
  if (tracker_.events().empty()) return;
  dispatchList_ = tracker_.events();
  // Sorted by kind first, then by the tickets of side a and side b, so the order does not depend
  // on Box2D's contact list.
  std::sort(dispatchList_.begin(), dispatchList_.end(), [](const PairEvent& x, const PairEvent& y) {
    if (x.kind != y.kind) return x.kind < y.kind;
    if (x.a.ticket != y.a.ticket) return x.a.ticket < y.a.ticket;
    return x.b.ticket < y.b.ticket;
  });
  dispatching_ = true;
  for (const PairEvent& e : dispatchList_) {
    for (bool sideA : {true, false}) {
      ColliderRec* self = live(sideA ? e.a : e.b);
      // Once either collider is gone, the event ends for both sides.
      if (!self || !live(sideA ? e.b : e.a)) break;
      Object& o = self->comp->object();
      notifyObject(o, e, sideA);
      // Looked up again because a handler may have removed the collider. One on a child object
      // also reports to its rigid body's object; when both are the same object, it is told once.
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
    // The size is read on each pass, so a component appended by a handler is reached too.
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
