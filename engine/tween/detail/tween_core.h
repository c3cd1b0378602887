#pragma once
// Inside the tween layer only: the tween objects the system owns and steps. Game code uses TweenHandle.

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace dw {
class Object;
struct ShakeOptions;
}  // namespace dw

namespace dw::detail {

/// Seconds within which a tween counts as having reached its end, so 90 frames of 1/60 s finish 1.5 s.
inline constexpr double timeTolerance = 1e-6;

/// What one step of a tween came to.
struct Step {
  enum Outcome { Running, Completed, Ended } outcome = Running;
  double leftover = 0;  ///< seconds of the step past the end, for the next part of a sequence
};

/// One tween: a delay, then a run. Owned by the tween system or by the sequence it is a part of.
class Tween {
 public:
  Tween() = default;
  /// Turns every handle to it inactive.
  virtual ~Tween();
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  /// A handle that turns null when it finishes or is freed.
  Ref<Tween> ref() { return Ref<Tween>(this, token_); }
  /// Completed, killed or ended because its target went away.
  bool finished() const { return !token_->alive; }

  /// Waits out the delay, takes the start value when it ends, then runs for the rest of `seconds`.
  /// Its own callback waits for complete(); a sequence runs the callbacks of the parts it gets through.
  Step advance(double seconds);
  /// Marks it finished and then runs its completion callback, once.
  void complete();
  /// Marks it finished without the callback. Does nothing if it already is.
  virtual void kill();

  double delay = 0;                 ///< seconds before it starts
  std::function<void()> onComplete;  ///< run by complete(), dropped by kill()
  std::mt19937* random = nullptr;   ///< the system's generator, for shakes; set when placed

 protected:
  /// False once what it animates is gone; checked before every step.
  virtual bool targetAlive() const { return true; }
  /// Takes the start value; runs once, when the delay is over.
  virtual void begin() {}
  /// Runs for `seconds` after the delay; says whether it is still running, completed or ended.
  virtual Step run(double seconds) = 0;

  /// A handle of the derived type, sharing this tween's token.
  template <class Self>
  Ref<Self> refAs(Self* self) { return Ref<Self>(self, token_); }

 private:
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
  double waited_ = 0;
  bool started_ = false;
};

/// A tween with a duration, an easing curve and loops.
class TimedTween : public Tween {
 public:
  explicit TimedTween(double duration) : duration_(duration) {}

  Ease ease = Ease::OutQuad;  ///< curve of every loop
  int loops = 1;  ///< >= 1, or TweenHandle::endless
  Loop loopKind = Loop::Restart;  ///< what happens between loops

 protected:
  /// Shows the value `fraction` of the way from start (0) to goal (1); may leave 0..1 when eased.
  virtual void show(float fraction) = 0;
  /// Puts the value exactly on the goal, or on the start.
  virtual void land(bool onGoal) = 0;

 private:
  Step run(double seconds) final;

  double duration_;
  double elapsed_ = 0;
};

/// Parts run one after another, each after its own delay; the leftover time of a part runs the next.
class SequenceTween final : public Tween {
 public:
  /// A typed handle, for the Sequence that game code holds.
  Ref<SequenceTween> selfRef() { return refAs(this); }
  /// Adds a part at the end, even while the sequence runs. The part gets the sequence's generator.
  Ref<Tween> append(std::unique_ptr<Tween> part);
  void kill() override;

 private:
  Step run(double seconds) override;

  std::vector<std::unique_ptr<Tween>> parts_;
  std::size_t current_ = 0;
};

/// A shake of `target`'s local position (see TweenMaker::shakePosition); made in shake.cpp.
std::unique_ptr<Tween> makePositionShake(Ref<Object> target, double seconds, const Vec3& strength,
                                         const ShakeOptions& options);

}  // namespace dw::detail
