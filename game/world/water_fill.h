#pragma once
// Fills a water body with drops when it is created, so a stage file says "a tank 3 wide and 4 high"
// instead of listing hundreds of drops.

#include <string>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

/// Goes before WaterPhysicsControl on the same object, which then takes the drops made here.
class WaterFill : public dw::Component {
 public:
  /// The drop's prefab file, under the content folder; its sphere collider's radius spaces the drops.
  std::string drop = "prefabs/drop.json";
  /// Width and height of the filled rectangle, world units; its bottom edge is centred on the object.
  dw::Vec2 size{2.0f, 2.0f};
  /// At most this many drops, filled from the bottom row up; 0 fills the whole rectangle.
  int count = 0;
  /// How far each drop starts from its place in the rows, at most, in drop radii (0: rows as a settled
  /// pile lies). A little unevenness (a tenth or so) keeps the body from holding together as a lattice
  /// once it is let go: the drops jostle apart as the stage starts and then flow. The same every time.
  float jitter = 0.0f;
  /// Drops touching in each row and each row in the hollows of the one below, as water at rest is packed;
  /// a basin exactly as wide as its rows then holds them still from the first step (a calm pool). Off:
  /// a hair's gap around each drop, so tanks start apart and flow.
  bool packed = false;

  static void describe(dw::TypeBuilder<WaterFill>& t);

  /// How many drops of radius `r` the rectangle holds, capped by `count`; 0 when none fits.
  int dropsFor(float r) const;
  /// Its drops are made: the object has been active once.
  bool filled() const { return filled_; }

 protected:
  void onCreated() override;

 private:
  bool filled_ = false;
};

}  // namespace dw::game
