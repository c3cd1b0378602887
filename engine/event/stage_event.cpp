/*
 * Raises a listener list that its handlers may change meanwhile, with one observer shared by every
 * StageEvent in the process. The observer hears of a raise before the handlers run.
 */
#include "engine/event/stage_event.h"

#include <algorithm>

namespace dw {

std::function<void(const StageEvent&)>& StageEvent::observer() {
  // Built on first use, so even a raise during static initialisation finds it constructed.
  static std::function<void(const StageEvent&)> o;
  return o;
}

void StageEvent::setRaiseObserver(std::function<void(const StageEvent&)> observer) {
  StageEvent::observer() = std::move(observer);
}

void StageEvent::raise() {
  if (auto& o = observer()) o(*this);
  const std::size_t n = entries_.size();
  ++raising_;
  for (std::size_t i = 0; i < n; ++i) {
    if (!entries_[i].alive) continue;
    // Copy: the handler may add entries and move the vector.
    const Entry e = entries_[i];
    e.call(e.owner, e.fn);
  }
  // A nested raise takes the count from 2 to 1 and leaves dead entries in place, since the outer
  // loop still indexes up to its own n.
  if (--raising_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
}

void StageEvent::removeAt(std::size_t index) {
  if (raising_ > 0) entries_[index].alive = false;
  else entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::size_t StageEvent::size() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive; }));
}

void StageEvent::clear() {
  if (raising_ > 0) for (Entry& e : entries_) e.alive = false;
  else entries_.clear();
}

}  // namespace dw
