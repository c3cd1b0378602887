// physics_drops: the cost of our physics layer over the bare library under it, and against Box2D as anyone
// would use it. N drops (radius 0.25) fall into a walled basin with a trigger volume in it, kept in the z = 0
// plane; the same stage runs through the engine (objects, components, colliders, write-back, trigger
// bookkeeping), through bare Box2D with the engine's settings (its iterations, friction rule and sweeps only
// in steps that need them), and through Box2D 2.4.1 at its defaults (8 velocity and 3 position iterations,
// continuous collision every step). Prints one line per N: drops=N engine_ms=A bare_ms=B ratio=A/B
// box2d_ms=C vs_box2d=A/C, where A, B and C are median milliseconds per step over the measured steps, after
// the same warm-up.

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/engine.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float dropRadius = 0.25f;
constexpr float dropMass = 0.2f;
constexpr float dropFriction = 0.1f;
constexpr float dropDrag = 0.1f;
constexpr float wallFriction = 0.5f;
constexpr int warmup = 30;
constexpr int measured = 270;
constexpr double stepSeconds = 1.0 / 60.0;

// The stage, described once and built twice.
struct Stage {
  struct Box {
    dw::Vec3 center, size;
    bool trigger;
  };
  std::vector<Box> boxes;
  std::vector<dw::Vec3> drops;
};

Stage makeStage(int n) {
  Stage s;
  const float half = 4.0f * std::sqrt(static_cast<float>(n) / 300.0f);
  const int columns = static_cast<int>((2 * half - 0.6f) / 0.52f);
  const float height = 0.55f * static_cast<float>(n / columns + 2) + 2.0f;
  s.boxes.push_back({{0, -0.5f, 0}, {2 * half + 2, 1, 1}, false});
  s.boxes.push_back({{-half - 0.5f, height / 2, 0}, {1, height, 1}, false});
  s.boxes.push_back({{half + 0.5f, height / 2, 0}, {1, height, 1}, false});
  s.boxes.push_back({{0, 1, 0}, {half, 2, 1}, true});  // counts the drops near the bottom
  for (int i = 0; i < n; ++i)
    s.drops.push_back({-half + 0.3f + 0.52f * static_cast<float>(i % columns) + 0.1f * static_cast<float>((i / columns) % 2),
                       0.3f + 0.55f * static_cast<float>(i / columns), 0});
  return s;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// ---- through the engine ----

class DropCounter : public dw::Component {
 public:
  int inside = 0;

 protected:
  void onTriggerEnter(dw::Collider&) override { ++inside; }
  void onTriggerExit(dw::Collider&) override { --inside; }
};

struct EngineRun {
  dw::Engine engine;
  std::vector<dw::Object*> drops;
  explicit EngineRun(const Stage& stage);
  void step() { engine.frame(stepSeconds); }
};

EngineRun::EngineRun(const Stage& stage) {
  engine.log().setToStderr(false);
  dw::Scene& scene = engine.scene();
  dw::PhysicsWorld::of(scene);  // default settings: the tuned ones
  for (const auto& b : stage.boxes) {
    dw::Object& o = scene.createObject(b.trigger ? "Zone" : "Wall");
    o.transform().setPosition(b.center);
    dw::BoxCollider& c = o.addComponent<dw::BoxCollider>();
    c.setSize(b.size);
    c.setIsTrigger(b.trigger);
    c.setFriction(wallFriction);
    if (b.trigger) o.addComponent<DropCounter>();
  }
  dw::Object& water = scene.createObject("Water");
  for (const dw::Vec3& p : stage.drops) {
    dw::Object& d = scene.createObject("Drop", &water);
    d.transform().setPosition(p);
    dw::RigidBody& rb = d.addComponent<dw::RigidBody>();
    rb.setMass(dropMass);
    rb.setDrag(dropDrag);
    rb.setFreezePosition(false, false, true);
    rb.setFreezeRotation(true, true, true);
    dw::SphereCollider& c = d.addComponent<dw::SphereCollider>();
    c.setRadius(dropRadius);
    c.setFriction(dropFriction);
    drops.push_back(&d);
  }
}

// ---- Box2D, the same bodies: circles with fixed rotation, boxes, a sensor ----

// Counts the drops in the sensor as the engine's trigger does, so Box2D pays for its sensor events too.
struct Box2dCounter : b2ContactListener {
  int inside = 0;
  void BeginContact(b2Contact* c) override {
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) ++inside;
  }
  void EndContact(b2Contact* c) override {
    if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) --inside;
  }
};

// The engine's rule for surfaces (friction and bounciness multiplied), for the bare run.
struct MultipliedCounter : Box2dCounter {
  void BeginContact(b2Contact* c) override {
    c->SetFriction(c->GetFixtureA()->GetFriction() * c->GetFixtureB()->GetFriction());
    c->SetRestitution(c->GetFixtureA()->GetRestitution() * c->GetFixtureB()->GetRestitution());
    Box2dCounter::BeginContact(c);
  }
};

// `asTheEngine`: the engine's settings (iterations, surface rule, sweeps only in steps where a body moves
// more than half its size); otherwise Box2D's defaults, continuous collision in every step.
struct Box2dRun {
  const dw::PhysicsSettings s;
  const bool asTheEngine;
  b2World world{b2Vec2(0.0f, -9.81f)};
  Box2dCounter counter;
  MultipliedCounter multiplied;
  std::vector<b2Body*> drops;
  Box2dRun(const Stage& stage, bool engineSettings);
  void step() {
    if (!asTheEngine) {
      world.Step(static_cast<float>(stepSeconds), 8, 3);
      return;
    }
    const float sweep = dropRadius / static_cast<float>(stepSeconds);
    bool fast = false;
    for (b2Body* b : drops) fast = fast || (b->IsAwake() && b->GetLinearVelocity().LengthSquared() > sweep * sweep);
    world.SetContinuousPhysics(fast);
    world.Step(static_cast<float>(stepSeconds), s.solverIterations, s.positionIterations);
  }
};

Box2dRun::Box2dRun(const Stage& stage, bool engineSettings) : asTheEngine(engineSettings) {
  if (asTheEngine) world.SetContactListener(&multiplied);
  else world.SetContactListener(&counter);
  for (const auto& b : stage.boxes) {
    b2BodyDef def;
    def.position.Set(b.center.x, b.center.y);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(b.size.x / 2, b.size.y / 2);
    b2FixtureDef fix;
    fix.shape = &box;
    fix.friction = wallFriction;
    fix.isSensor = b.trigger;
    body->CreateFixture(&fix);
  }
  const float area = b2_pi * dropRadius * dropRadius;
  for (const dw::Vec3& p : stage.drops) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(p.x, p.y);
    def.fixedRotation = true;
    def.linearDamping = dropDrag;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = dropRadius;
    b2FixtureDef fix;
    fix.shape = &circle;
    fix.density = dropMass / area;
    fix.friction = dropFriction;
    body->CreateFixture(&fix);
    drops.push_back(body);
  }
}

}  // namespace

// Drop counts to run: the arguments, or 300, 1000 and 3000.
int main(int argc, char** argv) {
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::max(1, std::atoi(argv[i])));
  if (counts.empty()) counts = {300, 1000, 3000};
  for (int n : counts) {
    const Stage stage = makeStage(n);
    // The stages live side by side and step in turn, so a busy machine slows them alike.
    EngineRun viaEngine(stage);
    Box2dRun viaBare(stage, true);
    Box2dRun viaBox2d(stage, false);
    std::vector<double> engineMs, bareMs, box2dMs;
    for (int i = 0; i < warmup + measured; ++i) {
      const auto t0 = Clock::now();
      viaEngine.step();
      const auto t1 = Clock::now();
      viaBare.step();
      const auto t2 = Clock::now();
      viaBox2d.step();
      const auto t3 = Clock::now();
      if (i < warmup) continue;
      engineMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      bareMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
      box2dMs.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    }
    const double a = median(engineMs), b = median(bareMs), c = median(box2dMs);
    std::printf("drops=%d engine_ms=%.3f bare_ms=%.3f ratio=%.3f box2d_ms=%.3f vs_box2d=%.3f\n", n, a, b, a / b, c, a / c);
    std::fflush(stdout);
  }
  return 0;
}
