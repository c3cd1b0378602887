#pragma once
// A water-driven gate: a trigger volume that, once enough drops fill it at the same time, pulls its pin
// and lifts its door, once per showing of the stage.

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/tween/tween_queue.h"

namespace dw {
class Object;
}

namespace dw::game {

/// The gate never moves back while drops drain away; a restart (stage off and on) makes it ready again,
/// and the pin and door are put back by their own position keepers.
class Waterwheel : public dw::Component {
 public:
  /// The pin the gate pulls; it carries a rigid body.
  dw::Ref<dw::Object> pinPos;
  /// The door the gate lifts.
  dw::Ref<dw::Object> doorPos;
  /// How far the door moves up, world units (negative moves it down).
  float upValue = 0;
  /// How far the pin moves, world units (negative moves it down).
  float downValue = 0;
  /// The gate moves when more than this many colliders are counted inside.
  int clearCnt = 0;
  /// Seconds both moves take.
  float durationValue = 3;
  /// The gate has not moved since the stage was shown.
  bool isFlag = true;
  /// Drops that came in minus colliders that left; anything leaving lowers it, so it may go below zero.
  int waterCnt = 0;
  /// The gate's running moves; killed when the stage goes off.
  dw::TweenQueue temp;

  static void describe(dw::TypeBuilder<Waterwheel>& t);

 protected:
  void onEnabled() override;
  void onDisabled() override;
  void onTriggerEnter(dw::Collider& other) override;
  void onTriggerExit(dw::Collider& other) override;

 private:
  void moveUp(dw::Object& target, float offset);
};

}  // namespace dw::game
