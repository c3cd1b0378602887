#pragma once
// The tunables of one scene's physics world: step, gravity, solver, sleeping and contact handling.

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
  /// Sequential-impulse solver iterations per step; 20. A pile 20 drops deep needs them: with 10 it keeps
  /// trembling (drops up to 1 m/s) and may never sleep, with 6 it sinks into itself by a third.
  int solverIterations = 20;
  /// A body falls asleep once it and everything touching it stayed 2 s below both speeds: m/s (0.8) and
  /// rad/s (1.0). A settled pile keeps a solver tremble of up to about 0.7 m/s; lower values keep it
  /// trembling (and costing) for ever.
  float sleepLinearSpeed = 0.8f;
  float sleepAngularSpeed = 1.0f;
  /// Error reduction for contacts (0..1, 0.2) and the depth (m, negative, -0.04) past which overlap is
  /// undone by a separate push that adds no velocity (split impulse). -0.02 let a deep pile collapse.
  float contactErp = 0.2f;
  float splitImpulseDepth = -0.04f;
  /// Dynamic bodies that move more than half their smallest size in one step are swept so they cannot
  /// pass through thin bars; true by default.
  bool continuousCollision = true;
  /// Two solid colliders start touching when their contact points come this close (m, 0.001); they stop
  /// when Bullet drops the last point. The gap between the two keeps begins from flickering.
  float touchDistance = 0.001f;
  /// World box of the stage for the sweep-and-prune broadphase, faster for crowded stages; when
  /// boundsMin is not below boundsMax a dynamic tree is used instead, which has no bounds.
  Vec3 boundsMin{-64.0f, -64.0f, -8.0f};
  Vec3 boundsMax{64.0f, 64.0f, 8.0f};
};

}  // namespace dw
