#include "game/world/spout_pour.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

namespace dw::game {

void SpoutPour::describe(dw::TypeBuilder<SpoutPour>& t) {
  t.field("speed", &SpoutPour::speed);
  t.field("columns", &SpoutPour::columns);
}

namespace {
// A drop's radius (content/prefabs/drop.json), world units: the stream's columns are a diameter apart.
constexpr float dropRadius = 0.25f;
}  // namespace

void SpoutPour::onEnabled() {
  if (speed <= 0.0f || columns < 1) return;
  startRoutine(&SpoutPour::Pour);
}

void SpoutPour::onDisabled() { stopAllRoutines(); }

dw::Routine SpoutPour::Pour() {
  // Every drop waits out of sight and leaves the spout in its turn, in the order WaterFill made them;
  // SaveWaterPosition brings them back at a restart.
  dw::Object& self = object();
  std::vector<dw::Ref<dw::Object>> drops;
  for (std::size_t i = 0; i < self.childCount(); ++i) {
    dw::Object& drop = *self.child(i);
    if (!drop.activeSelf() || !drop.getComponent<dw::RigidBody>()) continue;
    drops.push_back(drop.ref());
    drop.setActive(false);
  }
  // Rows of `columns` touching drops leave one after another, each a diameter behind the last and
  // every other one shifted by a radius, so the stream starts as one body and thins as it falls.
  const float step = 2.02f * dropRadius;
  const double rowSeconds = step / speed;
  const dw::Vec3 out = self.transform().rotation() * dw::Vec3(0.0f, speed, 0.0f);
  for (std::size_t i = 0; i < drops.size(); ++i) {
    const std::size_t row = i / static_cast<std::size_t>(columns);
    const int col = static_cast<int>(i % static_cast<std::size_t>(columns));
    if (i > 0 && col == 0) co_await dw::waitSeconds(rowSeconds);
    dw::Object* drop = drops[i].get();
    if (!drop) continue;
    const dw::RigidBody* held = drop->getComponent<dw::RigidBody>();
    // Water frozen since (the clear) keeps the rest of the stream in the switch.
    if (!held || held->isKinematic()) continue;
    const float shift = (row % 2) ? 0.5f * dropRadius : -0.5f * dropRadius;
    const float x = (static_cast<float>(col) - 0.5f * static_cast<float>(columns - 1)) * step + shift;
    // Shown first: a drop's SavePosition puts it back at its own place as it is shown.
    drop->setActive(true);
    drop->transform().setLocalPosition({x, dropRadius, drop->transform().localPosition().z});
    if (dw::RigidBody* body = drop->getComponent<dw::RigidBody>()) body->setVelocity(out);
  }
}

}  // namespace dw::game
