#pragma once
// Private: which fixture pairs the world lets Box2D make contacts for: the collision categories and the
// colliders' extents in z.

#include <box2d/box2d.h>

namespace dw::detail {

/// Box2D asks it before it makes a contact, and again after a fixture's Refilter (a kinematic switch, a
/// move in z).
class PairFilter : public b2ContactFilter {
 public:
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
};

}  // namespace dw::detail
