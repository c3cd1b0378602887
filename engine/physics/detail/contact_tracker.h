#pragma once
// Which collider pairs touch or overlap, step to step, and the begin/enter/exit events that follow.
// Library-free: the world feeds it the pairs its physics library found touching.

#include <cstdint>
#include <vector>

namespace dw::detail {

/// One side of a pair: the collider's slot in the world and the ticket of its current stay there (a
/// collider that leaves and comes back gets a new ticket, so its old pairs count as gone).
struct PairEnd {
  std::uint32_t slot = 0;
  std::uint32_t ticket = 0;
};

enum class PairEventKind : std::uint8_t { TriggerExit, TriggerEnter, ContactBegin };

/// An event to report; `a` has the lower ticket.
struct PairEvent {
  PairEventKind kind;
  PairEnd a, b;
};

/// Pairs kept in a flat array with an open-addressing index, so hundreds of resting drops cost one probe
/// each per step.
class ContactTracker {
 public:
  /// Starts the bookkeeping of a step; events of the last step must have been taken.
  void beginStep();
  /// A pair with contact points this step: true when it is known (it stays), false when it is not.
  /// `place` is where the caller met the pair (its manifold's index): pairs mostly stay in place from
  /// step to step, so the entry found there last time is tried before the hash index.
  bool refresh(PairEnd a, PairEnd b, std::size_t place);
  /// Starts a pair that refresh did not know: ContactBegin, or TriggerEnter when `trigger`.
  void start(PairEnd a, PairEnd b, bool trigger, std::size_t place);
  /// Ends the step. Known pairs not seen are dropped without a report when `alive(end)` is false for a side,
  /// kept when `asleep(a, b)` (pairs of sleeping bodies are not refreshed), and otherwise end
  /// (TriggerExit for trigger pairs).
  template <class Alive, class Asleep>
  void endStep(Alive&& alive, Asleep&& asleep);
  /// Events found by the last step, in the order pairs were met; the world sorts them.
  std::vector<PairEvent>& events() { return events_; }
  /// Pairs touching or overlapping now.
  std::size_t pairCount() const { return entries_.size(); }
  /// Forgets every pair without events.
  void clear();

 private:
  struct Entry {
    std::uint64_t key;
    PairEnd a, b;
    std::uint32_t stamp;
    bool trigger;
  };
  static std::uint64_t keyOf(std::uint32_t ta, std::uint32_t tb) { return (std::uint64_t{ta} << 32) | tb; }
  std::size_t bucketOf(std::uint64_t key) const;
  int find(std::uint64_t key) const;
  void insert(const Entry& e);
  void eraseAt(std::size_t i);
  void grow();

  std::vector<Entry> entries_;
  std::vector<std::int32_t> index_;  // entry index per bucket, -1 when empty; size is a power of two
  std::vector<PairEvent> events_;
  std::vector<std::uint32_t> hints_;  // entry index last met at each place; checked by key before use
  std::uint32_t stamp_ = 0;
};

template <class Alive, class Asleep>
void ContactTracker::endStep(Alive&& alive, Asleep&& asleep) {
  for (std::size_t i = 0; i < entries_.size();) {
    Entry& e = entries_[i];
    if (e.stamp == stamp_) {
      ++i;
      continue;
    }
    if (!alive(e.a) || !alive(e.b)) {
      eraseAt(i);
    } else if (asleep(e.a, e.b)) {
      e.stamp = stamp_;
      ++i;
    } else {
      if (e.trigger) events_.push_back(PairEvent{PairEventKind::TriggerExit, e.a, e.b});
      eraseAt(i);
    }
  }
}

}  // namespace dw::detail
