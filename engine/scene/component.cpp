/*
 * Links a component to its scene through its owning object: the accessors, the enabled switch and
 * the routine calls all go that way. The scene decides what a changed flag means for liveness, and
 * its scheduler holds the routines.
 */
#include "engine/scene/component.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene.h"

namespace dw {

Component::~Component() {
  token_->alive = false;
  // The scheduler refers to this component, so its routines must end before it is gone. A
  // component that never had an object has no scene to ask.
  if (routineCount_ > 0 && object_ && object_->scene()) object_->scene()->routines().stopAll(*this);
}

Scene& Component::scene() const {
  assert(object_ && object_->scene() && "the component's object is not in a scene");
  return *object_->scene();
}

bool Component::attached() const { return object_ && object_->scene(); }

Engine& Component::engine() const { return scene().engine(); }

const Clock& Component::time() const { return scene().clock(); }

Log& Component::log() const { return scene().log(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (object_ && object_->scene()) object_->scene()->syncComponent(*this);
}

bool Component::canStartRoutine() {
  if (object_ && object_->activeInScene()) return true;
  // Outside every scene there is no engine whose log could be told.
  if (attached()) log().write("Routine not started: object \"" + object_->name() + "\" is inactive");
  return false;
}

RoutineId Component::adoptRoutine(Routine routine) { return scene().routines().start(*this, std::move(routine)); }

void Component::stopRoutine(RoutineId id) {
  // scene() asserts an attached object; checking the count first lets a component without routines
  // be asked outside a scene.
  if (routineCount_ > 0) scene().routines().stop(*this, id);
}

void Component::stopAllRoutines() {
  if (routineCount_ > 0) scene().routines().stopAll(*this);
}

}  // namespace dw
