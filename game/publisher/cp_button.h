#pragma once
// The cross-promotion button: plays the clip of one of the publisher's other games, drawn at random, and
// a tap opens that game's store page for this platform.

#include <optional>
#include <random>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "game/publisher/cp_video_list.h"

namespace dw::ui {
class RawImage;
class VideoPlayer;
}  // namespace dw::ui

namespace Quorvane {

/// On the button's object. A new game is drawn each time the button is shown and each time the app comes
/// back to the foreground (from the store page, say), and kept until then.
class CPButton : public dw::Component {
 public:
  /// Draws per shuffle; the last one is kept untested and the images hide.
  static constexpr int maxDraws = 10;

  /// The player that shows the clip; the object's own when the scene sets none.
  dw::Ref<dw::ui::VideoPlayer> _vp;
  /// The promoted games; loaded from the resource "VideoList" when created, if not set before.
  std::optional<CPVideoList> _videoList;
  /// Every raw image in the object and its children (the surfaces the clip shows on), found when created.
  std::vector<dw::Ref<dw::ui::RawImage>> _rawImages;
  /// Index in the list of the game shown now (or of the last draw, while the images are hidden).
  int _mediaIndex = 0;
  /// The app runs on Android: Android's store pages, else iOS's.
  bool _isAndroid = false;

  /// Draws a game with a store page for this platform and plays its clip from the start; after nine
  /// draws without one, the tenth is kept and the images hide until the next showing or focus.
  void shuffleVideo();
  /// Whether the current game has no store page for this platform.
  bool isEmptyUrl() const;
  /// The tap: opens the current game's store page with the platform's URL opener.
  void linkToStore();

  /// Seeds the draws, so tests can repeat them; seeded from the system when made.
  void seedDraws(unsigned seed) { random_.seed(seed); }

  static void describe(dw::TypeBuilder<CPButton>& t);

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onFocusChanged(bool focused) override;

 private:
  void setImagesEnabled(bool on);

  std::mt19937 random_{std::random_device{}()};
};

}  // namespace Quorvane
