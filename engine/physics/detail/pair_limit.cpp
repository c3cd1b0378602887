/*
 * Filters broadphase pairs by category and caps how many dynamic solid pairs each body keeps. The
 * filter only reads the counts; the add and remove callbacks change them, so both roles must be
 * installed on the same pair cache.
 */
#include "engine/physics/detail/pair_limit.h"

#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/physics/detail/world_impl.h"

namespace dw::detail {

int PairLimit::shareOf(const btVector3& lo, const btVector3& hi) {
  const float area = static_cast<float>((hi.x() - lo.x()) * (hi.y() - lo.y()));
  // A box of 1 by 2 gets 16 + 48 = 64 pairs. Capping the area keeps the product well within int.
  return kBasePairs + static_cast<int>(kPairsPerArea * std::max(0.0f, std::min(area, 1.0e4f)));
}

bool PairLimit::counted(const btBroadphaseProxy* p0, const btBroadphaseProxy* p1) {
  return p0->m_collisionFilterGroup == kDynamicSolid && p1->m_collisionFilterGroup == kDynamicSolid;
}

int& PairLimit::countOf(const btBroadphaseProxy* p) const {
  const auto id = static_cast<std::size_t>(p->m_uniqueId);
  // Grows with room to spare: id 100 makes 151 counters, the new ones at zero.
  if (id >= counts_.size()) counts_.resize(id + 1 + id / 2, 0);
  return counts_[id];
}

bool PairLimit::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  // Each side's mask has to accept the other's group.
  if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) || !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
    return false;
  if (!counted(p0, p1)) return true;
  // Both sides need room; one body at its share is enough to refuse the pair.
  if (countOf(p0) < shareOf(p0->m_aabbMin, p0->m_aabbMax) && countOf(p1) < shareOf(p1->m_aabbMin, p1->m_aabbMax)) return true;
  if (refused_++ == 0) {
    const btVector3 at = (p0->m_aabbMin + p0->m_aabbMax) * 0.5f;
    char where[64];
    std::snprintf(where, sizeof where, "(%.2f, %.2f)", static_cast<double>(at.x()), static_cast<double>(at.y()));
    log(std::string("Physics: bodies lie on top of one another near ") + where +
        "; each keeps only its share of neighbours and passes through the rest until they part");
  }
  return false;
}

btBroadphasePair* PairLimit::addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) {
  if (counted(p0, p1)) {
    ++countOf(p0);
    ++countOf(p1);
  }
  return nullptr;
}

void* PairLimit::removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher*) {
  // The same test as on adding, so each counted pair is taken off again and frees a place on both
  // sides.
  if (counted(p0, p1)) {
    --countOf(p0);
    --countOf(p1);
  }
  return nullptr;
}

}  // namespace dw::detail
