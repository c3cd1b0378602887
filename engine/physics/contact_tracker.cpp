/*
 * Remembers touching pairs from step to step in a dense array, with a hash index over it. A step
 * runs beginStep, then refresh for each pair met and start for those refresh did not know, then
 * endStep, which treats entries with an old stamp as not seen.
 */
#include "engine/physics/detail/contact_tracker.h"

#include <cassert>
#include <cstdint>
#include <utility>

namespace dw::detail {

void ContactTracker::beginStep() {
  // A new stamp makes every entry count as unseen without touching any of them.
  ++stamp_;
  events_.clear();
}

std::size_t ContactTracker::bucketOf(std::uint64_t key) const {
  key ^= key >> 33;
  key *= 0xff51afd7ed558ccdULL;
  key ^= key >> 33;
  // The mask works as a modulo only because the index size is a power of two.
  return static_cast<std::size_t>(key) & (index_.size() - 1);
}

int ContactTracker::find(std::uint64_t key) const {
  if (index_.empty()) return -1;
  // Probing ends because at least half of the buckets stay empty.
  for (std::size_t b = bucketOf(key);; b = (b + 1) & (index_.size() - 1)) {
    const std::int32_t i = index_[b];
    if (i < 0) return -1;
    if (entries_[static_cast<std::size_t>(i)].key == key) return i;
  }
}

void ContactTracker::grow() {
  const std::size_t size = index_.empty() ? 64 : index_.size() * 2;
  index_.assign(size, -1);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::size_t b = bucketOf(entries_[i].key);
    while (index_[b] >= 0) b = (b + 1) & (size - 1);
    index_[b] = static_cast<std::int32_t>(i);
  }
}

void ContactTracker::insert(const Entry& e) {
  // Keeps the index at most half full: with 64 buckets the 33rd entry gives 66 > 64 and doubles
  // it. An empty index gets its first 64 here.
  if ((entries_.size() + 1) * 2 > index_.size()) grow();
  std::size_t b = bucketOf(e.key);
  while (index_[b] >= 0) b = (b + 1) & (index_.size() - 1);
  index_[b] = static_cast<std::int32_t>(entries_.size());
  entries_.push_back(e);
}

void ContactTracker::eraseAt(std::size_t i) {
  const std::size_t mask = index_.size() - 1;
  // Take the entry out of the index, shifting later members of its probe run back (no tombstones).
  std::size_t hole = bucketOf(entries_[i].key);
  while (index_[hole] != static_cast<std::int32_t>(i)) hole = (hole + 1) & mask;
  for (std::size_t b = (hole + 1) & mask; index_[b] >= 0; b = (b + 1) & mask) {
    const std::size_t home = bucketOf(entries_[static_cast<std::size_t>(index_[b])].key);
    // Move it into the hole when its home lies cyclically outside (hole, b].
    if (((b - home) & mask) >= ((b - hole) & mask)) {
      index_[hole] = index_[b];
      hole = b;
    }
  }
  index_[hole] = -1;
  // Fill the array slot with the last entry and point its bucket here.
  const std::size_t last = entries_.size() - 1;
  // The last entry moves to i, so endStep looks at i again after an erase instead of stepping on.
  if (i != last) {
    std::size_t b = bucketOf(entries_[last].key);
    while (index_[b] != static_cast<std::int32_t>(last)) b = (b + 1) & mask;
    index_[b] = static_cast<std::int32_t>(i);
    entries_[i] = entries_[last];
  }
  entries_.pop_back();
}

bool ContactTracker::refresh(PairEnd a, PairEnd b, std::size_t place) {
  // Ordering by ticket gives a pair the same key whichever way round it is passed.
  if (a.ticket > b.ticket) std::swap(a, b);
  const std::uint64_t key = keyOf(a.ticket, b.ticket);
  if (place >= hints_.size()) hints_.resize(place + 1, UINT32_MAX);
  std::uint32_t& hint = hints_[place];
  // Erasing moves entries, so a hint may be past the end or name another pair; the key decides.
  if (hint < entries_.size() && entries_[hint].key == key) {
    entries_[hint].stamp = stamp_;
    return true;
  }
  const int i = find(key);
  if (i < 0) return false;
  hint = static_cast<std::uint32_t>(i);
  entries_[hint].stamp = stamp_;
  return true;
}

void ContactTracker::start(PairEnd a, PairEnd b, bool trigger, std::size_t place) {
  assert(a.ticket != b.ticket);
  if (a.ticket > b.ticket) std::swap(a, b);
  if (place >= hints_.size()) hints_.resize(place + 1, UINT32_MAX);
  // The index the entry is about to get, so this must come before insert.
  hints_[place] = static_cast<std::uint32_t>(entries_.size());
  insert(Entry{keyOf(a.ticket, b.ticket), a, b, stamp_, trigger});
  events_.push_back(PairEvent{trigger ? PairEventKind::TriggerEnter : PairEventKind::ContactBegin, a, b});
}

void ContactTracker::clear() {
  hints_.clear();
  entries_.clear();
  index_.clear();
  events_.clear();
}

}  // namespace dw::detail
