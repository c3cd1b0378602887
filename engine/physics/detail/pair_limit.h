#pragma once
// Private: the broadphase's filter of which pairs it keeps. It applies the world's collision categories and
// bounds how many solid neighbours each dynamic body keeps, so bodies piled into one another cost memory and
// time in proportion to their number, not to its square.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace dw::detail {

/// Installed on a broadphase's pair cache as its filter and its pair callback; it must outlive the pair cache's
/// use (the world removes every object before it goes). Counts pairs between two dynamic solids per broadphase
/// proxy; a new such pair is refused while either side already has its share: kBasePairs plus kPairsPerArea for
/// each m² of its box in x and y. A drop (radius 0.25) keeps up to 23; a pile packed as densely as drops can lie
/// gives each about 6, so only bodies placed on top of one another ever meet the bound. A refused pair is not
/// tested until the two boxes part and meet again: such bodies pass through one another meanwhile.
class PairLimit : public btOverlapFilterCallback, public btOverlappingPairCallback {
 public:
  static constexpr int kBasePairs = 16;
  static constexpr float kPairsPerArea = 24.0f;  // pairs per m² of the body's box

  /// The most solid pairs a dynamic body with this box may keep.
  static int shareOf(const btVector3& aabbMin, const btVector3& aabbMax);

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1) override;
  void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher* dispatcher) override;
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}

  /// Pairs refused so far; the first refusal is logged once.
  std::uint64_t refused() const { return refused_; }

 private:
  static bool counted(const btBroadphaseProxy* p0, const btBroadphaseProxy* p1);
  int& countOf(const btBroadphaseProxy* p) const;

  mutable std::vector<int> counts_;  // by proxy unique id
  mutable std::uint64_t refused_ = 0;
};

}  // namespace dw::detail
