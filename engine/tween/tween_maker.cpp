/*
 * Turns each request to animate something into a tween object and hands it to place(), which
 * decides whether it starts at once or joins a sequence. Moves, turns, scales, tints and fades
 * share one template, given plain functions that read, write and blend its value; shakes and
 * sequences have their own types. No start value is read while the tween is being made: begin()
 * takes it, so a delayed tween or a later part sets out from wherever its target is by then.
 */
#include "engine/tween/tween_maker.h"

#include <cassert>
#include <type_traits>

#include "engine/scene/object.h"
#include "engine/tween/detail/tween_core.h"
#include "engine/tween/sequence.h"

namespace dw {
namespace {

/// A tintable component and the handle that tells whether it still exists.
struct TintTarget {
  // The raw pointer beside it points into the component this tracks, so it may be used only while
  // this is set; get() checks that.
  Ref<Component> owner;
  Tintable* tintable;
  Tintable* get() const { return owner ? tintable : nullptr; }
};

/// A tween of one value of a target, read and written through plain functions.
template <class Target, class Value>
class PropertyTween final : public detail::TimedTween {
 public:
  using Read = Value (*)(const Target&);
  using Write = void (*)(Target&, const Value&);
  using Mix = Value (*)(const Value&, const Value&, float);
  using Handle = std::conditional_t<std::is_same_v<Target, Object>, Ref<Object>, TintTarget>;
  PropertyTween(Handle target, const Value& goal, double seconds, Read read, Write write, Mix mix)
      : TimedTween(seconds), target_(std::move(target)), goal_(goal), read_(read), write_(write), mix_(mix) {}

 private:
  // begin, show and land dereference the target without a check of their own, so they may run only
  // while this holds.
  bool targetAlive() const override { return target_.get() != nullptr; }
  void begin() override { start_ = read_(*target_.get()); }
  void show(float fraction) override { write_(*target_.get(), mix_(start_, goal_, fraction)); }
  // Writes the stored value itself rather than a blend, so rounding in mix_ cannot leave the
  // target slightly off.
  void land(bool onGoal) override { write_(*target_.get(), onGoal ? goal_ : start_); }

  Handle target_;
  Value goal_;
  Value start_{};
  Read read_;
  Write write_;
  Mix mix_;
};

// f is not clamped, so an overshooting curve can pass the goal: going from 0 to 10, f = 1.1 gives
// 11.
Vec3 mixVec(const Vec3& a, const Vec3& b, float f) { return a + (b - a) * f; }

Quat mixRotation(const Quat& a, const Quat& b, float f) {
  // q and -q are the same rotation; picking the one on a's side of the sphere takes the shorter way.
  const Quat near = glm::dot(a, b) < 0 ? -b : b;
  // Normalizing takes out rounding error, so what reaches the transform is a unit quaternion.
  return glm::normalize(glm::slerp(a, near, f));
}

float mixFloat(const float& a, const float& b, float f) { return a + (b - a) * f; }

Color mixColor(const Color& a, const Color& b, float f) {
  return {mixFloat(a.r, b.r, f), mixFloat(a.g, b.g, f), mixFloat(a.b, b.b, f), mixFloat(a.a, b.a, f)};
}

using VecTween = PropertyTween<Object, Vec3>;
using RotationTween = PropertyTween<Object, Quat>;

}  // namespace

TweenHandle TweenMaker::moveWorld(Object& target, const Vec3& goal, float seconds) {
  assert(seconds >= 0);
  return place(std::make_unique<VecTween>(
      target.ref(), goal, seconds, [](const Object& o) { return o.transform().position(); },
      [](Object& o, const Vec3& v) { o.transform().setPosition(v); }, mixVec));
}

TweenHandle TweenMaker::moveLocal(Object& target, const Vec3& goal, float seconds) {
  assert(seconds >= 0);
  return place(std::make_unique<VecTween>(
      target.ref(), goal, seconds, [](const Object& o) { return o.transform().localPosition(); },
      [](Object& o, const Vec3& v) { o.transform().setLocalPosition(v); }, mixVec));
}

// The goal is brought to unit length first, because the dot product and slerp in mixRotation
// expect unit quaternions.
TweenHandle TweenMaker::rotateWorld(Object& target, const Quat& goal, float seconds) {
  assert(seconds >= 0);
  return place(std::make_unique<RotationTween>(
      target.ref(), glm::normalize(goal), seconds, [](const Object& o) { return o.transform().rotation(); },
      [](Object& o, const Quat& q) { o.transform().setRotation(q); }, mixRotation));
}

// Full turns do not survive the conversion: starting from no rotation, a goal of 350 degrees about
// one axis turns 10 degrees the other way.
TweenHandle TweenMaker::rotateWorld(Object& target, const Vec3& goalDegrees, float seconds) {
  return rotateWorld(target, quatFromEuler(goalDegrees), seconds);
}

TweenHandle TweenMaker::rotateLocal(Object& target, const Quat& goal, float seconds) {
  assert(seconds >= 0);
  return place(std::make_unique<RotationTween>(
      target.ref(), glm::normalize(goal), seconds, [](const Object& o) { return o.transform().localRotation(); },
      [](Object& o, const Quat& q) { o.transform().setLocalRotation(q); }, mixRotation));
}

TweenHandle TweenMaker::rotateLocal(Object& target, const Vec3& goalDegrees, float seconds) {
  return rotateLocal(target, quatFromEuler(goalDegrees), seconds);
}

TweenHandle TweenMaker::scaleLocal(Object& target, const Vec3& goal, float seconds) {
  assert(seconds >= 0);
  return place(std::make_unique<VecTween>(
      target.ref(), goal, seconds, [](const Object& o) { return o.transform().localScale(); },
      [](Object& o, const Vec3& v) { o.transform().setLocalScale(v); }, mixVec));
}

// owner and target must be the same component, since owner is all that tells the tween whether
// target still exists.
TweenHandle TweenMaker::tintComponent(Ref<Component> owner, Tintable& target, const Color& goal, float seconds) {
  assert(seconds >= 0);
  return place(std::make_unique<PropertyTween<Tintable, Color>>(
      TintTarget{std::move(owner), &target}, goal, seconds, [](const Tintable& t) { return t.tint(); },
      [](Tintable& t, const Color& c) { t.setTint(c); }, mixColor));
}

TweenHandle TweenMaker::fadeComponent(Ref<Component> owner, Tintable& target, float goalAlpha, float seconds) {
  assert(seconds >= 0);
  return place(std::make_unique<PropertyTween<Tintable, float>>(
      TintTarget{std::move(owner), &target}, goalAlpha, seconds, [](const Tintable& t) { return t.tint().a; },
      [](Tintable& t, const float& a) {
        // Read back every time: whatever else changes the colour meanwhile keeps its channels.
        Color c = t.tint();
        c.a = a;
        t.setTint(c);
      },
      mixFloat));
}

TweenHandle TweenMaker::shakePosition(Object& target, float seconds, const Vec3& strength, const ShakeOptions& options) {
  assert(seconds >= 0);
  return place(detail::makePositionShake(target.ref(), seconds, strength, options));
}

// The reference is taken before the move, which leaves made empty. If place() drops the tween, as
// an empty Sequence does, the reference goes empty too and the returned Sequence is inactive.
Sequence TweenMaker::sequence() {
  auto made = std::make_unique<detail::SequenceTween>();
  Ref<detail::SequenceTween> r = made->selfRef();
  place(std::move(made));
  return Sequence(std::move(r));
}

}  // namespace dw
