/*
 * Steps a real game in fixed frames of 1/60 s and builds the boxes and drops that tests put in its
 * stages. Objects are made under a stage before the first frame is run, and the physics then moves
 * them as frames pass. Nothing advances between calls to run, so a test can read a settled state.
 */
#include "tests/game/world/world_test_support.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "tests/support/wav_file.h"

using namespace dw::game;

namespace world_test {

// The initialisers rely on the declaration order dir, logs, prefs, game: prefs opens in dir, and
// game keeps using all three, so it must be destroyed first.
World::World(int stages) : prefs(dir.path(), logs.log()), game(std::make_unique<flow_test::FlowGame>(logs.log(), dir.path(), &prefs, stages)) {}

void World::run(double seconds) {
  // Rounds to the nearest whole frame, so 0.8 s gives 48 frames and a product just under a whole
  // number loses none.
  const int frames = static_cast<int>(std::lround(seconds * 60));
  for (int i = 0; i < frames; ++i) engine().frame(1.0 / 60);
}

int World::rootsNamed(const std::string& name) {
  int n = 0;
  dw::Scene& scene = engine().scene();
  for (std::size_t i = 0; i < scene.rootCount(); ++i) n += scene.root(i)->name() == name ? 1 : 0;
  return n;
}

dw::Object& box(dw::Object& parent, const std::string& name, const dw::Vec3& position, const dw::Vec3& size,
                bool trigger) {
  dw::Object& o = parent.createChild(name);
  o.transform().setLocalPosition(position);
  auto& collider = o.addComponent<dw::BoxCollider>();
  collider.setSize(size);
  collider.setIsTrigger(trigger);
  return o;
}

dw::Object& drop(dw::Object& parent, const dw::Vec3& position, const std::string& tag) {
  dw::Object& d = parent.createChild("Drop");
  d.setTag(tag);
  d.transform().setLocalPosition(position);
  d.addComponent<dw::SphereCollider>().setRadius(0.25f);
  auto& rb = d.addComponent<dw::RigidBody>();
  rb.setMass(0.2f);
  rb.setDrag(0.1f);
  rb.setFreezePosition(false, false, true);
  rb.setFreezeRotation(true, true, true);
  return d;
}

dw::RigidBody& body(dw::Object& o) {
  dw::RigidBody* rb = o.getComponent<dw::RigidBody>();
  // Fails with the object's name instead of dereferencing null.
  if (!rb) throw std::logic_error(o.name() + " has no rigid body");
  return *rb;
}

void writeWav(const std::filesystem::path& file, double seconds) { dw::test::writeWav(file, seconds); }

}  // namespace world_test
