#pragma once
// A tappable interface element: clicks on release over the same button, handlers bound in the scene
// file and listeners added in code.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/scene/handler_binding.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::ui {

/// Takes the pointer over its object's rectangle (so the world behind never sees those taps). A click is a
/// press on the button and a release over it; sliding off before the release cancels it. Listeners run
/// in the Input phase of the frame of the release, after the pointer latched and before first-frame
/// handlers: bound handlers in file order, then code listeners in the order added.
///
/// While held, the button and everything under it draw shrunk by `pressedScale` and multiplied by
/// `pressedTint`; while not interactable, multiplied by `disabledTint` (it still keeps taps from the world).
class Button : public Component {
 public:
  std::vector<HandlerBinding> onClick;  ///< scene file: [{"ref": "path", "component": "StageManager", "handler": "OnNextBtn"}]
  bool interactable = true;
  float pressedScale = 0.95f;
  Color pressedTint{0.88f, 0.88f, 0.88f, 1};
  Color disabledTint{1, 1, 1, 0.5f};

  /// Adds a code listener; returns its id for removeListener.
  int addListener(std::function<void()> listener);
  void removeListener(int id);
  /// Runs the click listeners now, as a release over the button would.
  void click();
  /// True while the pointer that pressed it is down and over it.
  bool held() const { return held_; }

  static void describe(TypeBuilder<Button>& t);

 private:
  friend class Interface;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListener_ = 1;
  bool held_ = false;
};

}  // namespace dw::ui
