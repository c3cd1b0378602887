#pragma once
// The entrance of one clear-screen element (or any screen element that carries it, such as the
// tutorial's tap text): played each time the element is shown, its hidden look put back each time it is
// hidden, so every showing replays the entrance.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/tween/tween.h"

namespace dw {
class AudioSource;
}
namespace dw::ui {
class Graphic;
}

namespace dw::game {

/// Sits on the element itself; `uiName` picks one of eight fixed entrances ("ClearText", "Wonderful",
/// "StarRVBtn", "StarBG", "Star", "NoThanks", "TapText", "PaperMan"); any other value plays none.
class ClearUITween : public dw::Component {
 public:
  /// Which entrance the element plays; "" (the default) and unknown names play none and reset nothing.
  std::string uiName;
  /// Seconds of game time a "Star" waits after being shown before it falls, so stars land one by one.
  float starDelayTime = 0;
  /// The star offer button's pulse, started when its entrance ends; killed when the element is hidden.
  dw::TweenHandle temp;

  /// The pulse of the star offer button: out to this scale and back, three times.
  static constexpr float pulseScale = 1.05f;
  static constexpr float pulseSeconds = 1.5f;  ///< per half cycle
  static constexpr int pulseLoops = 6;
  /// A hidden star waits at this many times its size, transparent.
  static constexpr float starHiddenScale = 5.0f;

  static void describe(dw::TypeBuilder<ClearUITween>& t);

 protected:
  void onCreated() override;
  void onEnabled() override;
  void onDisabled() override;

 private:
  enum class Kind { None, ClearText, Wonderful, StarRVBtn, StarBG, Star, NoThanks, TapText, PaperMan };
  static Kind kindOf(const std::string& name);

  /// Puts the element in the look it waits in while hidden.
  void applyHiddenLook(Kind kind);
  void startEntrance(Kind kind);
  /// The star has landed: its second visual shows and, with sound on, it rings.
  void landStar();
  void startPulse();
  /// The element's own colour: its first image or text. Null (logged when created) when it has none.
  dw::ui::Graphic* graphic() const;

  // Entrances of the last showing. They run on after a hide, but the next showing ends them first, so a
  // quick hide and show neither fights the replay nor lands a star twice.
  std::vector<dw::TweenHandle> entrance_;
};

}  // namespace dw::game
