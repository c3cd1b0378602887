/*
 * Looks the tween up afresh in every call and does nothing once it is gone, writing settings
 * straight into its fields and returning a copy of the handle for chaining.
 */
#include "engine/tween/tween.h"

#include <cassert>

#include "engine/tween/detail/tween_core.h"

namespace dw {

bool TweenHandle::isActive() const { return tween_.get() != nullptr; }

void TweenHandle::kill() const {
  if (detail::Tween* t = tween_.get()) t->kill();
}

TweenHandle TweenHandle::ease(Ease curve) const {
  if (detail::Tween* t = tween_.get()) {
    // Only timed tweens have a curve. With asserts compiled out, a sequence is left unchanged.
    auto* timed = dynamic_cast<detail::TimedTween*>(t);
    assert(timed && "a sequence has no easing of its own; ease its parts");
    if (timed) timed->ease = curve;
  }
  return *this;
}

TweenHandle TweenHandle::delay(float seconds) const {
  assert(seconds >= 0);
  if (detail::Tween* t = tween_.get()) t->delay = seconds;
  return *this;
}

TweenHandle TweenHandle::loops(int count, Loop kind) const {
  assert((count >= 1 || count == endless) && "a loop count is positive, or endless");
  if (detail::Tween* t = tween_.get()) {
    auto* timed = dynamic_cast<detail::TimedTween*>(t);
    assert(timed && "a sequence does not loop; loop its parts");
    if (timed) {
      timed->loops = count;
      timed->loopKind = kind;
    }
  }
  return *this;
}

// The tween holds a single callback, so a second call replaces the first.
TweenHandle TweenHandle::onComplete(std::function<void()> callback) const {
  if (detail::Tween* t = tween_.get()) t->onComplete = std::move(callback);
  return *this;
}

}  // namespace dw
