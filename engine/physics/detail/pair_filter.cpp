/*
 * Decides whether two fixtures may make a contact, from their colliders' categories and their
 * extents in z, which the planar world does not see.
 */
#include "engine/physics/detail/pair_filter.h"

#include "engine/physics/detail/world_impl.h"

namespace dw::detail {

bool PairFilter::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
  const auto& a = *reinterpret_cast<const ColliderRec*>(fa->GetUserData().pointer);
  const auto& b = *reinterpret_cast<const ColliderRec*>(fb->GetUserData().pointer);
  if (&a == &b) return false;
  const int ca = a.category(), cb = b.category();
  if (!(maskOf(ca) & cb) || !(maskOf(cb) & ca)) return false;
  // Extents that just touch count as meeting: 0 to 1 and 1 to 2 pass.
  return a.zHi >= b.zLo && b.zHi >= a.zLo;  // not one in front of the other
}

}  // namespace dw::detail
