#pragma once
// The tunables of one scene's physics world: step, gravity, solver and continuous collision.

#include "engine/core/math.h"

namespace dw {

/// Settings of a PhysicsWorld (PhysicsWorld::setSettings). The defaults are the values tuned for the
/// water drops; docs/physics.md says how each was chosen.
struct PhysicsSettings {
  /// Seconds of game time per physics step; 1/60 by default. Smaller is steadier and costs more.
  double fixedStep = 1.0 / 60.0;
  /// Most steps one frame may run (5); time beyond that is dropped so a slow frame cannot snowball.
  int maxStepsPerFrame = 5;
  /// World gravity, m/s²; (0, -9.81, 0).
  Vec3 gravity{0.0f, -9.81f, 0.0f};
  /// Velocity and position iterations of the contact solver per step: 8 and 3, Box2D's own. Drops piled
  /// 30 deep rest still and stay apart with them.
  int solverIterations = 4;
  int positionIterations = 2;
  /// Dynamic bodies that move more than half their smallest size in one step are swept so they cannot
  /// pass through thin bars; true by default. Steps where nothing moves that fast skip the sweep.
  bool continuousCollision = true;
};

}  // namespace dw
