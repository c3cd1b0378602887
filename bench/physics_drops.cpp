// physics_drops: the cost of our physics layer over bare Bullet, and against Box2D. N drops (radius 0.25)
// fall into a walled basin with a trigger volume in it, kept in the z = 0 plane; the same stage runs through
// the engine (objects, components, colliders, write-back, trigger bookkeeping), through bare Bullet with the
// same bodies and settings, and through Box2D 2.4.1 with the same bodies at its default 8 velocity and 3
// position iterations. Prints one line per N: drops=N engine_ms=A bare_ms=B ratio=A/B box2d_ms=C
// vs_box2d=A/C, where A, B and C are median milliseconds per step over the measured steps, after the same
// warm-up.

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <box2d/box2d.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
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

constexpr float kRadius = 0.25f;
constexpr float kDropMass = 0.2f;
constexpr float kDropFriction = 0.1f;
constexpr float kDropDrag = 0.1f;
constexpr float kWallFriction = 0.5f;
constexpr int kWarmup = 30;
constexpr int kMeasured = 270;
constexpr double kStep = 1.0 / 60.0;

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
  void step() { engine.frame(kStep); }
  void positions(std::vector<dw::Vec3>& out) const {
    for (dw::Object* d : drops) out.push_back(d->transform().position());
  }
};

EngineRun::EngineRun(const Stage& stage) {
  dw::Scene& scene = engine.scene();
  dw::PhysicsWorld::of(scene);  // default settings: the tuned ones
  for (const auto& b : stage.boxes) {
    dw::Object& o = scene.createObject(b.trigger ? "Zone" : "Wall");
    o.transform().setPosition(b.center);
    dw::BoxCollider& c = o.addComponent<dw::BoxCollider>();
    c.setSize(b.size);
    c.setIsTrigger(b.trigger);
    c.setFriction(kWallFriction);
    if (b.trigger) o.addComponent<DropCounter>();
  }
  dw::Object& water = scene.createObject("Water");
  for (const dw::Vec3& p : stage.drops) {
    dw::Object& d = scene.createObject("Drop", &water);
    d.transform().setPosition(p);
    dw::RigidBody& rb = d.addComponent<dw::RigidBody>();
    rb.setMass(kDropMass);
    rb.setDrag(kDropDrag);
    rb.setFreezePosition(false, false, true);
    rb.setFreezeRotation(true, true, true);
    dw::SphereCollider& c = d.addComponent<dw::SphereCollider>();
    c.setRadius(kRadius);
    c.setFriction(kDropFriction);
    drops.push_back(&d);
  }
}

// ---- bare Bullet, the same bodies and settings ----

struct BareRun {
  const dw::PhysicsSettings s;
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox, boxSphere;  // as the engine's world has them
  btAxisSweep3 broadphase{btVector3(s.boundsMin.x, s.boundsMin.y, s.boundsMin.z), btVector3(s.boundsMax.x, s.boundsMax.y, s.boundsMax.z), 16384,
                         nullptr, true};
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btRigidBody*> drops;
  btRigidBody* zone = nullptr;
  int steps = 0;

  explicit BareRun(const Stage& stage);
  ~BareRun() {
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }
  void step() {
    world.stepSimulation(static_cast<btScalar>(kStep), 0, static_cast<btScalar>(kStep));
    if (++steps == 1) zone->setActivationState(ISLAND_SLEEPING);
  }
  void positions(std::vector<dw::Vec3>& out) const {
    for (btRigidBody* b : drops) {
      const btVector3& p = b->getWorldTransform().getOrigin();
      out.push_back(dw::Vec3(p.x(), p.y(), p.z()));
    }
  }
};

BareRun::BareRun(const Stage& stage) {
  boxSphere.m_swapped = true;
  dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
  dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
  world.setForceUpdateAllAabbs(false);
  world.setGravity(btVector3(s.gravity.x, s.gravity.y, s.gravity.z));
  btContactSolverInfo& info = world.getSolverInfo();
  info.m_numIterations = s.solverIterations;
  info.m_erp2 = s.contactErp;
  info.m_splitImpulse = 1;
  info.m_splitImpulsePenetrationThreshold = s.splitImpulseDepth;

  for (const auto& b : stage.boxes) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
    btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, shapes.back().get());
    ci.m_friction = kWallFriction;
    ci.m_startWorldTransform.setOrigin(btVector3(b.center.x, b.center.y, b.center.z));
    bodies.push_back(std::make_unique<btRigidBody>(ci));
    if (b.trigger) bodies.back()->setCollisionFlags(bodies.back()->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addRigidBody(bodies.back().get());
    // As the engine does, a new trigger volume stays awake for its first step to find sleepers inside.
    if (b.trigger) zone = bodies.back().get();
  }
  zone->setActivationState(ACTIVE_TAG);
  for (const dw::Vec3& p : stage.drops) {
    shapes.push_back(std::make_unique<btSphereShape>(kRadius));
    btVector3 inertia;
    shapes.back()->calculateLocalInertia(kDropMass, inertia);
    btRigidBody::btRigidBodyConstructionInfo ci(kDropMass, nullptr, shapes.back().get(), inertia);
    ci.m_friction = kDropFriction;
    ci.m_linearDamping = 1.0f - std::exp(-kDropDrag);
    ci.m_angularDamping = 1.0f - std::exp(-0.05f);
    ci.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
    bodies.push_back(std::make_unique<btRigidBody>(ci));
    btRigidBody& b = *bodies.back();
    b.setLinearFactor(btVector3(1, 1, 0));
    b.setAngularFactor(btVector3(0, 0, 0));
    b.setSleepingThresholds(s.sleepLinearSpeed, s.sleepAngularSpeed);
    b.setCcdMotionThreshold(kRadius);
    b.setCcdSweptSphereRadius(kRadius * 0.8f);
    world.addRigidBody(&b);
    drops.push_back(&b);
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

struct Box2dRun {
  b2World world{b2Vec2(0.0f, -9.81f)};
  Box2dCounter counter;
  std::vector<b2Body*> drops;
  explicit Box2dRun(const Stage& stage);
  // Box2D's own defaults: 8 velocity and 3 position iterations.
  void step() { world.Step(static_cast<float>(kStep), 8, 3); }
};

Box2dRun::Box2dRun(const Stage& stage) {
  world.SetContactListener(&counter);
  for (const auto& b : stage.boxes) {
    b2BodyDef def;
    def.position.Set(b.center.x, b.center.y);
    b2Body* body = world.CreateBody(&def);
    b2PolygonShape box;
    box.SetAsBox(b.size.x / 2, b.size.y / 2);
    b2FixtureDef fix;
    fix.shape = &box;
    fix.friction = kWallFriction;
    fix.isSensor = b.trigger;
    body->CreateFixture(&fix);
  }
  const float area = b2_pi * kRadius * kRadius;
  for (const dw::Vec3& p : stage.drops) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position.Set(p.x, p.y);
    def.fixedRotation = true;
    def.linearDamping = kDropDrag;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = kRadius;
    b2FixtureDef fix;
    fix.shape = &circle;
    fix.density = kDropMass / area;
    fix.friction = kDropFriction;
    body->CreateFixture(&fix);
    drops.push_back(body);
  }
}

}  // namespace

int main() {
  dw::setLogToStderr(false);
  for (int n : {300, 1000, 3000}) {
    const Stage stage = makeStage(n);
    // Both stages live side by side and step in turn, so a busy machine slows both alike.
    EngineRun viaEngine(stage);
    BareRun viaBare(stage);
    Box2dRun viaBox2d(stage);
    std::vector<double> engineMs, bareMs, box2dMs;
    for (int i = 0; i < kWarmup + kMeasured; ++i) {
      const auto t0 = Clock::now();
      viaEngine.step();
      const auto t1 = Clock::now();
      viaBare.step();
      const auto t2 = Clock::now();
      viaBox2d.step();
      const auto t3 = Clock::now();
      if (i < kWarmup) continue;
      engineMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      bareMs.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
      box2dMs.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    }
    const double a = median(engineMs), b = median(bareMs), c = median(box2dMs);
    std::printf("drops=%d engine_ms=%.3f bare_ms=%.3f ratio=%.3f box2d_ms=%.3f vs_box2d=%.3f\n", n, a, b, a / b, c, a / c);
    std::fflush(stdout);
    // Both runs should be the same simulation; say so on the side if they are not.
    std::vector<dw::Vec3> pe, pb;
    viaEngine.positions(pe);
    viaBare.positions(pb);
    float drift = 0;
    for (std::size_t i = 0; i < pe.size(); ++i) drift = std::max(drift, glm::length(pe[i] - pb[i]));
    if (drift > 1e-3f) std::fprintf(stderr, "drops=%d: the two runs drifted apart by up to %.3f\n", n, drift);
  }
  return 0;
}
