#include "game/world/water_physics_control.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "game/services/ads_manager.h"

namespace {
// Bodies enabled right now. The ads' release hook has no scene to search, so the water keeps its own list.
std::vector<WaterPhysicsControl*>& enabledBodies() {
  static std::vector<WaterPhysicsControl*> bodies;
  return bodies;
}
// Still water looks frozen: paler, its surface no longer moving.
void showFrozen(dw::RigidBody& body, bool frozen) {
  if (dw::MeshRenderer* look = body.object().getComponent<dw::MeshRenderer>()) look->frozen = frozen;
}
}  // namespace

WaterPhysicsControl::~WaterPhysicsControl() { leaveActive(); }

void WaterPhysicsControl::describe(dw::TypeBuilder<WaterPhysicsControl>& t) {
  t.handler("WaterStop", &WaterPhysicsControl::WaterStop);
  t.handler("WaterPlay", &WaterPhysicsControl::WaterPlay);
}

void WaterPhysicsControl::onCreated() {
  // Drops are taken once: a drop that later leaves the body (a carrier picks it up) stays under control.
  dw::Object& self = object();
  for (std::size_t i = 0; i < self.childCount(); ++i)
    if (dw::RigidBody* rb = self.child(i)->getComponent<dw::RigidBody>()) waterRb.push_back(rb->ref<dw::RigidBody>());
  // A full-screen ad must never leave the water frozen behind it.
  AdsManager::waterReleaseHook() = &WaterPhysicsControl::playAllActive;
}

void WaterPhysicsControl::onEnabled() {
  auto& bodies = enabledBodies();
  if (std::find(bodies.begin(), bodies.end(), this) == bodies.end()) bodies.push_back(this);
}

void WaterPhysicsControl::onDisabled() { leaveActive(); }

void WaterPhysicsControl::leaveActive() {
  auto& bodies = enabledBodies();
  bodies.erase(std::remove(bodies.begin(), bodies.end(), this), bodies.end());
}

void WaterPhysicsControl::WaterStop() {
  for (auto& rb : waterRb)
    if (dw::RigidBody* body = rb.get()) {
      body->setIsKinematic(true);
      showFrozen(*body, true);
    }
}

void WaterPhysicsControl::WaterPlay() {
  for (auto& rb : waterRb)
    if (dw::RigidBody* body = rb.get()) {
      body->setIsKinematic(false);
      showFrozen(*body, false);
    }
  waterRb.clear();
}

std::vector<WaterPhysicsControl*> WaterPhysicsControl::active() {
  std::vector<WaterPhysicsControl*> out;
  for (WaterPhysicsControl* w : enabledBodies())
    if (w->enabled() && w->object().activeInScene()) out.push_back(w);
  return out;
}

// Copies first: a release may disable a body (a stage restart), which edits the list.
void WaterPhysicsControl::stopAllActive() {
  for (WaterPhysicsControl* w : active()) w->WaterStop();
}

void WaterPhysicsControl::playAllActive() {
  for (WaterPhysicsControl* w : active()) w->WaterPlay();
}
