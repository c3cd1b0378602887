#pragma once
// Which stage is on screen: the current stage index and running number, the level label, restart, next
// and back, the new-object tutorials of six stages, and a stage's failure after a delay.

#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "engine/event/event.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/runtime/shared_instance.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {
class Object;
namespace ui {
class Text;
}
}  // namespace dw

namespace dw::game {

class TutoObjTween;

/// What failed the stage last, for the fail screen's tip; None while a stage plays.
enum class FailCause { None, FireBall, Rocks, FailLine };

/// Exactly one child of `stageList` is active at a time: child i is the stage with index i. A stage is
/// (re)started by switching its object off and on, so its pieces put themselves back in their disable and
/// enable handlers before `Reset` tells the rest.
class StageManager : public dw::Component, public dw::SharedInstance<StageManager> {
 public:
  /// After the clear of the stage at `wrapFrom - 1` the index reads `wrapFrom`; the advance shows
  /// `wrapTo` instead, so play loops over the later stages while the running number counts on.
  static constexpr int wrapFrom = 80;
  static constexpr int wrapTo = 39;

  dw::Event Reset{this, "Reset"};
  dw::Event FailStage{this, "FailStage"};

  /// 0-based index of the current stage in `stageList`.
  int stageLevel = 0;
  /// 1-based running number of the current stage; never wraps, not changed by back.
  int facebookStageLevel = 1;
  /// Raised by the advertisement code around the restart after a closed interstitial; not read here.
  bool isIsStage = false;
  /// Set by the boat just before it fails the stage; back to None whenever a stage is switched on.
  FailCause failCause = FailCause::None;

  dw::Ref<dw::ui::Text> stageTextShadow;
  dw::Ref<dw::Object> stageList;
  /// The child of `stageList` at `stageLevel` (shown or not), or null before there is one.
  dw::Object* currentStage() const;
  dw::Ref<TutoObjTween> tutoObjTween;
  dw::Ref<dw::Object> NewObjBG;
  dw::Ref<dw::Object> tutoBG;
  dw::Ref<dw::Object> tutoImage;

  void OnResetBtn();
  /// Restarts only while a stage is being played: the clear point goes away on arrival and when a skip
  /// advertisement starts, so this button does nothing on the clear screen.
  void OnUIResetBtn();
  /// Shows the stage at `stageLevel`, which the last clear already made current.
  void OnNextBtn();
  void OnBackBtn();
  void OnNewObjTutorial(int num);
  void FailStageDelayStart(float delayValue);
  dw::Routine FailStageDelay(float delayValue);

  /// The tutorial number started on arrival at stage `index`, if any.
  static std::optional<int> tutorialAt(int index);
  static std::string levelText(int number) { return "Level " + std::to_string(number); }

  static void describe(dw::TypeBuilder<StageManager>& t);

 protected:
  void onCreated() override;
  void onFirstFrame() override;

 private:
  void tapFeedback();
  void setStage(int index, bool active);
  void setLabel(int number);
  int stageCount() const;
};

}  // namespace dw::game
