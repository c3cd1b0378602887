#pragma once
// The ways to make a tween: what it animates, to which goal, for how long.

#include <concepts>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/tween/shake.h"
#include "engine/tween/tintable.h"
#include "engine/tween/tween.h"

namespace dw {

class Object;
class Sequence;

namespace detail {
class Tween;
}

/// Makes tweens. The tween system (tweens(engine)) starts them at once; a Sequence plays them after its
/// earlier parts. Every tween goes from the value its target has when it starts (after its delay) to the
/// goal, over `seconds` of game time per loop, and lands exactly on the goal (or, for a yoyo with an even
/// loop count, on the start). It keeps running while its object is inactive and ends quietly, with no
/// callback, when its object (or component) is destroyed.
class TweenMaker {
 public:
  /// World position, world units.
  TweenHandle moveWorld(Object& target, const Vec3& goal, float seconds);
  /// Position in the parent's space, world units.
  TweenHandle moveLocal(Object& target, const Vec3& goal, float seconds);
  /// World rotation, the shortest way round.
  TweenHandle rotateWorld(Object& target, const Quat& goal, float seconds);
  /// World rotation to Euler degrees (z, then x, then y), the shortest way round.
  TweenHandle rotateWorld(Object& target, const Vec3& goalDegrees, float seconds);
  /// Rotation relative to the parent, the shortest way round.
  TweenHandle rotateLocal(Object& target, const Quat& goal, float seconds);
  /// Rotation relative to the parent to Euler degrees (z, then x, then y), the shortest way round.
  TweenHandle rotateLocal(Object& target, const Vec3& goalDegrees, float seconds);
  /// Scale relative to the parent.
  TweenHandle scaleLocal(Object& target, const Vec3& goal, float seconds);
  /// Scale relative to the parent, the same on every axis.
  TweenHandle scaleLocal(Object& target, float goal, float seconds) { return scaleLocal(target, Vec3(goal), seconds); }

  /// Every channel of a tintable component's colour, alpha included.
  template <class C>
    requires std::derived_from<C, Component> && std::derived_from<C, Tintable>
  TweenHandle tint(C& target, const Color& goal, float seconds) {
    return tintComponent(target.baseRef(), target, goal, seconds);
  }
  /// Only the alpha of a tintable component (0 clear, 1 opaque); the other channels are left to others.
  template <class C>
    requires std::derived_from<C, Component> && std::derived_from<C, Tintable>
  TweenHandle fade(C& target, float goalAlpha, float seconds) {
    return fadeComponent(target.baseRef(), target, goalAlpha, seconds);
  }

  /// Shakes the local position around where it is when the shake starts, by up to `strength` world units
  /// along each axis (0 keeps an axis still), and ends exactly there. The easing curve does not apply.
  /// Directions come from the system's seeded generator (TweenSystem::seedShakes).
  TweenHandle shakePosition(Object& target, float seconds, const Vec3& strength, const ShakeOptions& options = {});
  /// As above, with the same strength on every axis.
  TweenHandle shakePosition(Object& target, float seconds, float strength, const ShakeOptions& options = {}) {
    return shakePosition(target, seconds, Vec3(strength), options);
  }

  /// An empty sequence; add its parts with the same calls on it. It starts here (after its own delay)
  /// and completes when its last part does.
  Sequence sequence();

 protected:
  TweenMaker() = default;
  TweenMaker(const TweenMaker&) = default;
  TweenMaker& operator=(const TweenMaker&) = default;
  ~TweenMaker() = default;

  /// Takes a new tween: the system starts it, a sequence appends it. A handle to it, inactive if refused.
  virtual TweenHandle place(std::unique_ptr<detail::Tween> tween) = 0;

 private:
  TweenHandle tintComponent(Ref<Component> owner, Tintable& target, const Color& goal, float seconds);
  TweenHandle fadeComponent(Ref<Component> owner, Tintable& target, float goalAlpha, float seconds);
};

}  // namespace dw
