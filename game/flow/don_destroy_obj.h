#pragma once
// Keeps its object (the root it belongs to) alive when the scene is replaced.

#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

/// Marks its object's root, when created, as one that moves on to the next scene with its components
/// still live. What carries it is scene data (the splash's debug menu).
class DonDestroyObj : public dw::Component {
 public:
  static void describe(dw::TypeBuilder<DonDestroyObj>& t);

 protected:
  void onCreated() override;
};

}  // namespace dw::game
