/*
 * Walks a listener list so that handlers may add, remove or clear entries, or raise again, in the
 * middle of it. A raise tells the observer kept among the owner's engine services, then calls the
 * entries; removals made meanwhile only mark entries dead, and the outermost raise sweeps them
 * out.
 */
#include "engine/event/event.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scene/component.h"

namespace dw {
namespace {

// The raise observer of one engine, among its services.
struct RaiseObserver : Extension {
  std::function<void(const Event&)> observer;
};

}  // namespace

void Event::setRaiseObserver(Engine& engine, std::function<void(const Event&)> observer) {
  engine.extensions().get<RaiseObserver>().observer = std::move(observer);
}

void Event::tellObserver() const {
  if (!owner_ || !owner_->attached()) return;
  if (RaiseObserver* o = owner_->engine().extensions().find<RaiseObserver>(); o && o->observer) o->observer(*this);
}

void Event::raise() {
  tellObserver();
  // The count is fixed before the loop: with 3 entries, a fourth added by a handler waits for the
  // next raise.
  const std::size_t n = entries_.size();
  ++raising_;
  for (std::size_t i = 0; i < n; ++i) {
    if (!entries_[i].alive) continue;
    // Copy: the handler may add entries and move the vector.
    const Entry e = entries_[i];
    e.call(e.owner, e.fn);
  }
  if (--raising_ == 0) std::erase_if(entries_, [](const Entry& e) { return !e.alive; });
}

void Event::removeAt(std::size_t index) {
  // Erasing during a raise would shift later entries under its index and skip one.
  if (raising_ > 0) entries_[index].alive = false;
  else entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

std::size_t Event::size() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.alive; }));
}

void Event::clear() {
  if (raising_ > 0) for (Entry& e : entries_) e.alive = false;
  else entries_.clear();
}

}  // namespace dw
