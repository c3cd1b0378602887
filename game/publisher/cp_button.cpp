/*
 * Fills a promotion button from a list of games and turns a tap into a visit to the drawn game's
 * store page. Creation gathers the list, the player, the button and the images; showing the button
 * or regaining focus then draws a game. The draw, the URL test and the tap share one index, so the
 * tap follows the latest draw.
 */
#include "game/publisher/cp_button.h"

#include "engine/core/log.h"
#include "engine/runtime/resources.h"
#include "engine/runtime/scene_loading.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/video.h"
#include "platform/device/device.h"
#include "platform/web/url_opener.h"

namespace Quorvane {

void CPButton::describe(dw::TypeBuilder<CPButton>& t) {
  t.field("_vp", &CPButton::_vp);
  t.handler("linkToStore", &CPButton::linkToStore);
  t.handler("shuffleVideo", &CPButton::shuffleVideo);
}

void CPButton::onCreated() {
  const std::string where = "CPButton on \"" + object().name() + "\"";
  if (!_videoList) {
    const dw::Resources resources(dw::SceneLoading::of(engine()).loader().contentDir(), log());
    _videoList = CPVideoList::load(resources);
  }
  // A player set by the scene wins. Without any player the button still draws games and opens
  // their pages.
  if (!_vp) {
    if (auto* own = object().getComponent<dw::ui::VideoPlayer>()) _vp = own->ref<dw::ui::VideoPlayer>();
    else log().write(where + ": no video player, the games' clips do not show");
  }
  if (auto* button = object().getComponentInChildren<dw::ui::Button>(true)) {
    // The listener holds a handle instead of a bare pointer, so a tap arriving after the component
    // is gone does nothing.
    button->addListener([self = ref<CPButton>()] {
      if (CPButton* b = self.get()) b->linkToStore();
    });
  } else {
    log().write(where + ": no button to tap");
  }
  for (dw::ui::RawImage* image : object().getComponentsInChildren<dw::ui::RawImage>(true))
    _rawImages.push_back(image->ref<dw::ui::RawImage>());
  _isAndroid = dw::Device::of(engine()).platform() == dw::Platform::Android;
}

void CPButton::onEnabled() { shuffleVideo(); }

void CPButton::onFocusChanged(bool focused) {
  if (focused) shuffleVideo();
}

void CPButton::setImagesEnabled(bool on) {
  for (const dw::Ref<dw::ui::RawImage>& image : _rawImages)
    if (dw::ui::RawImage* i = image.get()) i->setEnabled(on);
}

bool CPButton::isEmptyUrl() const {
  return !_videoList || _videoList->getUrl(_mediaIndex, _isAndroid).empty();
}

void CPButton::shuffleVideo() {
  // Shows the images again first, since an earlier shuffle may have hidden them.
  setImagesEnabled(true);
  // Without a list (missing or malformed, said when created) there is nothing to show.
  if (!_videoList || _videoList->list.empty()) {
    setImagesEnabled(false);
    return;
  }
  // Both ends are inclusive, so four games give 0 to 3. The empty-list return above keeps the
  // upper end from becoming -1.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(_videoList->list.size()) - 1);
  for (int draw = 1;; ++draw) {
    _mediaIndex = pick(random_);
    // Bounds the loop when no game has a page here. If half of them have one, nine misses in a row
    // happen about once in 512 shuffles. The player keeps its previous clip on this path.
    if (draw == maxDraws) {
      setImagesEnabled(false);
      return;
    }
    if (!isEmptyUrl()) break;
  }
  if (dw::ui::VideoPlayer* vp = _vp.get()) {
    vp->setClip(_videoList->list[static_cast<std::size_t>(_mediaIndex)].videoClip);
    vp->stop();
    vp->play();
  }
}

void CPButton::linkToStore() {
  const std::string url = _videoList ? _videoList->getUrl(_mediaIndex, _isAndroid) : std::string();
  if (url.empty()) return;  // nothing to open on this platform; the images are hidden then
  dw::UrlOpener::of(engine()).open(url);
}

}  // namespace Quorvane
