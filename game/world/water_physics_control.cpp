#include "game/world/water_physics_control.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/services/ad_water.h"

namespace dw::game {

// The bodies of one scene enabled right now, in the order they were enabled; a scene extension. A
// full-screen ad's end plays them all.
struct WaterPhysicsControl::Enabled : dw::Extension {
  explicit Enabled(dw::Scene& scene)
      : adEnd(AdWater::of(scene.engine()).release.add([&scene] { WaterPhysicsControl::playAllActive(scene); })) {}
  ~Enabled() override {
    for (WaterPhysicsControl* w : bodies) w->listedIn_ = nullptr;
  }
  static Enabled& of(dw::Scene& scene) { return scene.extensions().get<Enabled>(scene); }

  std::vector<WaterPhysicsControl*> bodies;
  dw::platform::Subscription adEnd;
};

namespace {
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
  // A full-screen ad must never leave the water frozen behind it: the scene's list listens for its end.
  Enabled::of(scene());
}

void WaterPhysicsControl::onEnabled() {
  // A stage shown again after its clear (back, or the loop after the last stage) starts with its water
  // flowing: the freeze was the clear's, and a switch's hidden water is shown only when it pours. The
  // drops stay under control, so the next clear freezes them again.
  if (stopped_) {
    for (auto& rb : waterRb)
      if (dw::RigidBody* body = rb.get()) {
        body->setIsKinematic(false);
        showFrozen(*body, false);
      }
    stopped_ = false;
  }
  Enabled& list = Enabled::of(scene());
  if (listedIn_ == &list) return;
  leaveActive();
  list.bodies.push_back(this);
  listedIn_ = &list;
}

void WaterPhysicsControl::onDisabled() { leaveActive(); }

void WaterPhysicsControl::leaveActive() {
  if (!listedIn_) return;
  std::erase(listedIn_->bodies, this);
  listedIn_ = nullptr;
}

void WaterPhysicsControl::WaterStop() {
  for (auto& rb : waterRb)
    if (dw::RigidBody* body = rb.get()) {
      body->setIsKinematic(true);
      showFrozen(*body, true);
    }
  stopped_ = !waterRb.empty();
}

void WaterPhysicsControl::WaterPlay() {
  for (auto& rb : waterRb)
    if (dw::RigidBody* body = rb.get()) {
      body->setIsKinematic(false);
      showFrozen(*body, false);
    }
  waterRb.clear();
  stopped_ = false;
}

std::vector<WaterPhysicsControl*> WaterPhysicsControl::active(dw::Scene& scene) {
  std::vector<WaterPhysicsControl*> out;
  const Enabled* list = scene.extensions().find<Enabled>();
  if (!list) return out;
  for (WaterPhysicsControl* w : list->bodies)
    if (w->enabled() && w->object().activeInScene()) out.push_back(w);
  return out;
}

// Copies first: a release may disable a body (a stage restart), which edits the list.
void WaterPhysicsControl::stopAllActive(dw::Scene& scene) {
  for (WaterPhysicsControl* w : active(scene)) w->WaterStop();
}

void WaterPhysicsControl::playAllActive(dw::Scene& scene) {
  for (WaterPhysicsControl* w : active(scene)) w->WaterPlay();
}

}  // namespace dw::game
