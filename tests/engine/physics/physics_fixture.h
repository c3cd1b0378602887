#pragma once
// A small stage for physics tests: an engine, helpers that build floors, balls and zones in code, and a
// component that journals every contact and trigger report it hears.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"

namespace dw::test {

using Journal = std::vector<std::string>;

/// Writes "label.contact:Other", "label.enter:Other" and "label.exit:Other" into a journal, then runs the
/// matching hook, if any.
class EventLog : public Component {
 public:
  EventLog(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}
  std::function<void(EventLog&, Collider&)> onContactDo, onEnterDo, onExitDo;

 protected:
  void onContactBegin(Collider& other) override { note("contact", other, onContactDo); }
  void onTriggerEnter(Collider& other) override { note("enter", other, onEnterDo); }
  void onTriggerExit(Collider& other) override { note("exit", other, onExitDo); }

 private:
  void note(const char* what, Collider& other, std::function<void(EventLog&, Collider&)>& then) {
    journal_->push_back(label_ + "." + what + ":" + other.object().name());
    if (then) then(*this, other);
  }
  Journal* journal_;
  std::string label_;
};

/// Moves its object by `velocity` (m/s) every frame, the way a tween would.
class Mover : public Component {
 public:
  explicit Mover(Vec3 v) : velocity(v) {}
  Vec3 velocity;

 protected:
  void onFrame() override {
    Transform& t = object().transform();
    t.setPosition(t.position() + velocity * static_cast<float>(time().deltaTime()));
  }
};

inline int count(const Journal& j, std::string_view entry) {
  int n = 0;
  for (auto& e : j) n += e == entry;
  return n;
}

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.log().setToStderr(false);
    logId_ = engine.log().addListener([this](std::string_view line) { logLines.emplace_back(line); });
  }
  void TearDown() override {
    engine.log().removeListener(logId_);
    engine.log().setToStderr(true);
  }

  /// A static box (a floor, a wall, a bar) centred at `pos`.
  Object& box(std::string name, Vec3 pos, Vec3 size, Object* parent = nullptr) {
    Object& o = scene.createObject(std::move(name), parent);
    o.transform().setPosition(pos);
    o.addComponent<BoxCollider>().setSize(size);
    return o;
  }
  /// A trigger box.
  Object& zone(std::string name, Vec3 pos, Vec3 size) {
    Object& o = box(std::move(name), pos, size);
    o.getComponent<BoxCollider>()->setIsTrigger(true);
    return o;
  }
  /// A drop-like ball kept in the z = 0 plane.
  Object& ball(std::string name, Vec3 pos, float radius = 0.25f, float mass = 0.2f, Object* parent = nullptr) {
    Object& o = scene.createObject(std::move(name), parent);
    o.transform().setPosition(pos);
    RigidBody& rb = o.addComponent<RigidBody>();
    rb.setMass(mass);
    rb.setFreezePosition(false, false, true);
    rb.setFreezeRotation(true, true, true);
    o.addComponent<SphereCollider>().setRadius(radius);
    return o;
  }
  static RigidBody& body(Object& o) { return *o.getComponent<RigidBody>(); }
  EventLog& listen(Object& o, std::string label) { return o.addComponent<EventLog>(journal, std::move(label)); }
  PhysicsWorld& world() { return PhysicsWorld::of(scene); }

  std::vector<std::string> logLines;
  Journal journal;  // before the engine: objects that report into it go first
  Engine engine;
  Scene& scene = engine.scene();

 private:
  int logId_ = 0;
};

}  // namespace dw::test
