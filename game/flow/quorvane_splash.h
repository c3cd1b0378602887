#pragma once
// The publisher's logo at start-up: fades in, stays, fades out, then lets the game scene in.

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::ui {
class Image;
}

namespace dw::game {

class AsyncSceneTransfer;

/// On the logo's object. From its first frame: 1 s fade in, 1 s shown, 1 s fade out; the end of the fade
/// releases the scene that "SceneTransfer" holds back, so the game never shows before the logo is gone.
class QuorvaneSplash : public dw::Component {
 public:
  /// The logo: this object's image, taken when created.
  dw::Ref<dw::ui::Image> image;
  /// The loader: the AsyncSceneTransfer of the active object named "SceneTransfer", taken when created.
  dw::Ref<AsyncSceneTransfer> sceneTransfer;

  /// The fade-out has ended: lets the held scene in.
  void OnAnimComplete();

  static void describe(dw::TypeBuilder<QuorvaneSplash>& t);

 protected:
  void onCreated() override;
  void onFirstFrame() override;

 private:
  /// Without a logo to fade, the game still comes in after the logo's 3 s.
  dw::Routine WithoutLogo();
};

}  // namespace dw::game
