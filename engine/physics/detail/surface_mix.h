#pragma once
// Private: how the two sides' surfaces combine where they touch. The world multiplies both friction and
// bounciness (Box2D's own rule is a root and a maximum): ice against anything stays ice, and both sides need
// some bounce to bounce.

#include <box2d/box2d.h>

namespace dw::detail {

/// Set as the b2World's contact listener; Box2D keeps the values a contact got when it began touching.
class SurfaceMix : public b2ContactListener {
 public:
  void BeginContact(b2Contact* c) override {
    c->SetFriction(c->GetFixtureA()->GetFriction() * c->GetFixtureB()->GetFriction());
    c->SetRestitution(c->GetFixtureA()->GetRestitution() * c->GetFixtureB()->GetRestitution());
  }
};

}  // namespace dw::detail
