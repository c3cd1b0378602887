#pragma once
// The handle game code keeps to a running tween: settings while it is fresh, then isActive and kill.

#include <functional>

#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace dw {

namespace detail {
class Tween;
}

/// What a tween does between loops.
enum class Loop {
  Restart,  ///< every loop starts again from the start value
  Yoyo,     ///< every loop runs back the other way; an even count ends on the start value, odd on the goal
};

/// A non-owning handle to one tween (or a sequence). The tween system owns the tween; the handle turns
/// inactive when the tween completes, is killed or its target is destroyed, and stays safe to use after
/// that (every call does nothing), even once the engine is gone. Copies refer to the same tween.
///
/// The settings return the handle so they chain right after the tween is made:
///   tweens(engine).moveLocal(obj, {0, 3, 0}, 1.5f).ease(Ease::InOutQuad).delay(2).onComplete(...);
/// They are read as the tween runs, so set them in the same frame it was made in; a delay set after the
/// tween has started does nothing.
class TweenHandle {
 public:
  /// Pass to loops() for a tween that loops until it is killed.
  static constexpr int endless = -1;

  /// An empty handle: inactive.
  TweenHandle() = default;

  /// True from when the tween is made until it completes, is killed or its target is destroyed.
  bool isActive() const;
  /// Ends the tween where it stands, without completing: its completion callback never runs. Killing a
  /// sequence ends its parts too.
  void kill() const;

  /// Easing curve; Ease::OutQuad unless set (a shake: Ease::Linear, and the curve runs its time along its
  /// path of points). Not for sequences.
  TweenHandle ease(Ease curve) const;
  /// Seconds of game time to wait before the tween starts and takes its start value; 0 unless set.
  TweenHandle delay(float seconds) const;
  /// Number of runs (>= 1, or `endless`) and what happens between them; 1 run unless set. Not for sequences.
  TweenHandle loops(int count, Loop kind = Loop::Restart) const;
  /// Runs once, in the tween phase of the frame the last loop ends in; never for a killed tween or one
  /// whose target was destroyed. It may start, kill and destroy anything, itself included.
  TweenHandle onComplete(std::function<void()> callback) const;

 private:
  friend class TweenMaker;
  friend class TweenSystem;
  friend class Sequence;
  explicit TweenHandle(Ref<detail::Tween> tween) : tween_(std::move(tween)) {}

  Ref<detail::Tween> tween_;
};

}  // namespace dw
