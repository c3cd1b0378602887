#pragma once
// Makes room for the banner: the interface and the stage's view sit above it while it shows.

#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

/// Every frame, reads where the advertisement manager's banner is on screen and hands its height to the
/// interface (its trees are laid out above it) and to the main camera (its view is fitted above it). With
/// no banner showing both get the whole screen.
class BannerRoom : public dw::Component {
 public:
  static void describe(dw::TypeBuilder<BannerRoom>& t);

  /// The banner's height in pixels on this frame's screen, 0 when none shows.
  float bannerHeight() const;

 protected:
  void onFrame() override;
  void onDisabled() override;

 private:
  void apply(float pixels);
};

}  // namespace dw::game
