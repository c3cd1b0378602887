#include "engine/tween/tween_queue.h"

#include <algorithm>

namespace dw {

TweenQueue::~TweenQueue() { killAll(); }

TweenHandle TweenQueue::add(TweenHandle tween) {
  std::erase_if(tweens_, [](const TweenHandle& t) { return !t.isActive(); });
  tweens_.push_back(tween);
  return tween;
}

void TweenQueue::killAll() {
  // Each handle leaves the queue before its kill, so the queue is consistent whatever a kill touches.
  while (!tweens_.empty()) {
    TweenHandle t = tweens_.front();
    tweens_.erase(tweens_.begin());
    t.kill();
  }
}

std::size_t TweenQueue::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const TweenHandle& t) { return t.isActive(); }));
}

}  // namespace dw
