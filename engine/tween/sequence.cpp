/*
 * Passes the sequence's settings and kill on to a plain TweenHandle, and plays the appended parts
 * in order, one at a time.
 */
#include "engine/tween/sequence.h"

#include "engine/tween/detail/tween_core.h"

namespace dw {

bool Sequence::isActive() const { return handle().isActive(); }

void Sequence::kill() const { handle().kill(); }

Sequence Sequence::delay(float seconds) const {
  handle().delay(seconds);
  return *this;
}

Sequence Sequence::onComplete(std::function<void()> callback) const {
  handle().onComplete(std::move(callback));
  return *this;
}

TweenHandle Sequence::handle() const { return TweenHandle(Ref<detail::Tween>(sequence_)); }

TweenHandle Sequence::place(std::unique_ptr<detail::Tween> part) {
  detail::SequenceTween* s = sequence_.get();
  if (!s) return {};
  return TweenHandle(s->append(std::move(part)));
}

namespace detail {

// Parts never pass through TweenSystem::place, so they get the shake generator here; a shake
// asserts that it has one when it begins.
Ref<Tween> SequenceTween::append(std::unique_ptr<Tween> part) {
  part->random = random;
  Ref<Tween> r = part->ref();
  parts_.push_back(std::move(part));
  return r;
}

void SequenceTween::kill() {
  Tween::kill();
  for (auto& p : parts_) p->kill();
}

Step SequenceTween::run(double seconds) {
  while (current_ < parts_.size()) {
    Tween& part = *parts_[current_];
    const Step step = part.advance(seconds);
    if (step.outcome == Step::Running) return step;
    if (step.outcome == Step::Ended) return step;
    // The part's callback may kill this sequence or append to it; parts_ may grow, so only indices last.
    part.complete();
    if (finished()) return {Step::Ended, 0};
    // The next part gets only the time this one did not use: with 0.5 s to spend and 0.3 s needed,
    // it receives 0.2 s in the same frame.
    seconds = step.leftover;
    ++current_;
  }
  return {Step::Completed, seconds};
}

}  // namespace detail
}  // namespace dw
