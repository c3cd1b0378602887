#pragma once
// Tweens played one after another: the splash fades its logo in, holds, and fades it out.

#include <functional>
#include <memory>

#include "engine/core/ref.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_maker.h"

namespace dw {

namespace detail {
class SequenceTween;
}

/// A non-owning handle to a sequence, which the tween system owns like any tween. The tween calls on it
/// (moveLocal, fade, ...) append parts: each part waits for the one before to complete, then for its own
/// delay, then takes its start value and runs; time left over in a frame goes on to the next part.
/// Parts may be appended while it runs, from callbacks too. A part that does not complete (killed, or its
/// target destroyed) ends the whole sequence quietly. Safe after the sequence ended: calls do nothing and
/// appended parts are dropped (their handles inactive).
///
///   Sequence splash = tweens(engine).sequence().onComplete([&] { showMenu(); });
///   splash.fade(logo, 1, 0.5f);
///   splash.fade(logo, 0, 0.5f).delay(1.5f);
class Sequence final : public TweenMaker {
 public:
  /// An empty handle: inactive, appends nothing.
  Sequence() = default;

  /// True from when it is made until its last part completes, or it is killed or ended early.
  bool isActive() const;
  /// Ends it and every part, without any completion callback.
  void kill() const;
  /// Seconds of game time before its first part starts; 0 unless set.
  Sequence delay(float seconds) const;
  /// Runs once, after the callback of its last part; never when it is killed or ended early.
  Sequence onComplete(std::function<void()> callback) const;

  /// The sequence as a tween handle, for a TweenQueue.
  TweenHandle handle() const;
  operator TweenHandle() const { return handle(); }

 protected:
  TweenHandle place(std::unique_ptr<detail::Tween> part) override;

 private:
  friend class TweenMaker;
  explicit Sequence(Ref<detail::SequenceTween> sequence) : sequence_(std::move(sequence)) {}

  Ref<detail::SequenceTween> sequence_;
};

}  // namespace dw
