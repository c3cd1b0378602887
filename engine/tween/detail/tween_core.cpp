#include "engine/tween/detail/tween_core.h"

#include <algorithm>
#include <cmath>

namespace dw::detail {

Tween::~Tween() { token_->alive = false; }

Step Tween::advance(double seconds) {
  if (finished() || !targetAlive()) return {Step::Ended, 0};
  if (!started_) {
    waited_ += seconds;
    if (waited_ < delay - timeTolerance) return {Step::Running, 0};
    started_ = true;
    // The start value is read only now, so a target moved during the delay starts from where it is.
    begin();
    seconds = std::max(0.0, waited_ - delay);
  }
  return run(seconds);
}

void Tween::complete() {
  if (finished()) return;
  // Taken out first: the callback may kill or destroy anything, this tween's owner included.
  std::function<void()> callback = std::move(onComplete);
  onComplete = nullptr;
  token_->alive = false;
  if (callback) callback();
}

void Tween::kill() {
  if (finished()) return;
  token_->alive = false;
  onComplete = nullptr;
}

Step TimedTween::run(double seconds) {
  elapsed_ += seconds;
  const bool endless = loops == TweenHandle::endless;
  if (!endless) {
    const double total = duration_ * loops;
    if (elapsed_ >= total - timeTolerance) {
      land(!(loopKind == Loop::Yoyo && loops % 2 == 0));
      return {Step::Completed, std::max(0.0, elapsed_ - total)};
    }
  }
  if (duration_ <= 0) {
    land(true);
    return {Step::Running, 0};
  }
  // An endless tween keeps only its place in a there-and-back pair of loops, so time never loses precision.
  if (endless) elapsed_ = std::fmod(elapsed_, 2 * duration_);
  const double loop = std::floor(elapsed_ / duration_);
  const double t = std::clamp((elapsed_ - loop * duration_) / duration_, 0.0, 1.0);
  const bool back = loopKind == Loop::Yoyo && std::fmod(loop, 2.0) == 1.0;
  const float position = static_cast<float>(back ? 1.0 - t : t);
  show(easeAt(ease, position));
  return {Step::Running, 0};
}

}  // namespace dw::detail
