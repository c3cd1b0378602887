#include "engine/tween/tween_system.h"

#include <algorithm>
#include <cassert>

#include "engine/tween/detail/tween_core.h"

namespace dw {

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
  engine_.addSystem(FramePhase::Tweens, [this] { step(); });
}

TweenSystem::~TweenSystem() = default;

std::size_t TweenSystem::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->finished(); }));
}

TweenHandle TweenSystem::place(std::unique_ptr<detail::Tween> tween) {
  tween->random = &shakeRandom_;
  Ref<detail::Tween> r = tween->ref();
  tweens_.push_back(std::move(tween));
  return TweenHandle(std::move(r));
}

void TweenSystem::step() {
  assert(!stepping_ && "the tween step does not nest");
  stepping_ = true;
  const double seconds = engine_.clock().deltaTime();
  // Callbacks append to tweens_ (moving its storage, never the tweens) and kill entries; only indices are
  // kept across them, and entries are removed only after the pass, so none is stepped twice or skipped.
  const std::size_t count = tweens_.size();
  for (std::size_t i = 0; i < count; ++i) {
    detail::Tween& t = *tweens_[i];
    switch (t.advance(seconds).outcome) {
      case detail::Step::Running: break;
      case detail::Step::Ended: t.kill(); break;
      case detail::Step::Completed: t.complete(); break;
    }
  }
  stepping_ = false;
  std::erase_if(tweens_, [](const auto& t) { return t->finished(); });
}

}  // namespace dw
