/*
 * Measures the banner strip each frame and reserves its height, in pixels for the interface and as
 * a fraction of the screen for the main camera, until onDisabled gives the space back.
 */
#include "game/flow/banner_room.h"

#include "engine/camera/camera.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/interface.h"
#include "game/flow/ads_manager.h"
#include "platform/ads/ad_network.h"

namespace dw::game {

void BannerRoom::describe(dw::TypeBuilder<BannerRoom>&) {}

float BannerRoom::bannerHeight() const {
  const AdsManager* ads = AdsManager::instance(engine());
  if (!ads) return 0;
  const auto* banner = dw::platform::AdNetwork::of(engine()).banners().find(ads->bannerAdUnitId);
  if (!banner || !banner->showing() || banner->position != dw::platform::BannerPosition::BottomCentre) return 0;
  const dw::ui::Interface* ui = dw::ui::Interface::find(engine());
  // Without an interface the strip is measured on an assumed 540 by 960 screen.
  const dw::Vec2 screen = ui ? ui->screenSize() : dw::Vec2(540, 960);
  return dw::platform::AdBanners::stripAt(banner->position, screen).size.y;
}

void BannerRoom::apply(float pixels) {
  dw::ui::Interface* ui = dw::ui::Interface::find(engine());
  if (ui) ui->setCoveredBottom(pixels);
  if (dw::Camera* cam = dw::Camera::main(scene())) {
    const float screen = ui ? ui->screenSize().y : 0.0f;
    // A 96 pixel strip on a 960 pixel screen gives 0.1. Without an interface the height is 0, and
    // the test avoids dividing by it.
    cam->coveredBottom = screen > 0 ? pixels / screen : 0.0f;
  }
}

void BannerRoom::onFrame() { apply(bannerHeight()); }

void BannerRoom::onDisabled() { apply(0); }

}  // namespace dw::game
