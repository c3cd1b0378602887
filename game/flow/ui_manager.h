#pragma once
// The in-game interface around a stage: the clear screen with its praise text, the fail screen, the two
// rewarded offers (more stars, skip the stage) and the advance that follows a reward, the new-object
// tutorial's tap text and close button, and the player's sound and vibration settings.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/runtime/shared_instance.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {
class Object;
}

namespace dw::game {

class TutoObjTween;
class StageManager;
class GameManager;

/// The screens are scene objects listed in `clearUI` and `failUI`; showing one is activating it. The
/// stage events drive them: ClearStage opens the clear screen, FailStage the fail screen, Reset closes
/// both. Other components read `isFlag` before a sound, `VibratOnOff` before a haptic, and lower
/// `startCnt` for every person who falls out of the stage.
class UIManager : public dw::Component, public dw::SharedInstance<UIManager> {
 public:
  static constexpr int screenElements = 13;
  /// After either reward the game moves on by itself this much later.
  static constexpr float rewardAdvanceSeconds = 6.0f;
  static constexpr double tapTextSeconds = 3.0;
  static constexpr double closeButtonSeconds = 1.0;

  /// The skip-stage button; starts hidden and is only ever shown.
  dw::Ref<dw::Object> skipRvBtn;
  /// Clear-screen elements. Element 1 carries the praise text; 6 and 7 are the star offer; 8 and 9 replay
  /// their entrance on a star reward; 10 to 12 are the first dropped as people are lost.
  std::vector<dw::Ref<dw::Object>> clearUI = std::vector<dw::Ref<dw::Object>>(screenElements);
  /// Fail-screen elements. Element 4 is the skip offer, shown only once the run's check point is 2.
  std::vector<dw::Ref<dw::Object>> failUI = std::vector<dw::Ref<dw::Object>>(screenElements);
  /// How many clear-screen elements, from index 0 on, the clear screen shows.
  int startCnt = screenElements;
  dw::Ref<TutoObjTween> tutoObjTween;
  dw::Ref<dw::Object> NewObjBG;
  dw::Ref<dw::Object> tutoBG;
  dw::Ref<dw::Object> tutoImage;
  dw::Ref<dw::Object> tutoBtn;
  dw::Ref<dw::Object> tapText;
  /// Which offer the next reward belongs to: 0 stars, 1 skip. Kept until another offer is pressed.
  int rewardCheckPoint = 0;
  /// Copy of "CodeVibrat": 0 vibration on, 1 off. Read on the first frame.
  int VibratOnOff = 0;
  std::vector<std::string> clearTextSet{"Wonderful!", "Excellent!", "Fantastic!"};
  /// On from a skip reward to the clear screen it opens.
  bool isSkip = false;
  /// Sound on ("CodeAudioListen" 0), read when created.
  bool isFlag = true;

  /// The praise text for a clear screen opened when the next stage's running number is `n`.
  std::string praiseText(int n) const;

  void OnClearUI();
  void OffClearUI();
  void OnFailUI();
  void OffFailUI();

  // Bound to the interface's buttons.
  void StarRV();
  void SkipRvBtn();
  /// Closes the tutorial panel: stops its demonstration first, then hides the panel.
  void OffNewObjTutorial();
  void OnVibratBtn();
  void OnOffAudioBtn();

  /// Called by the advertisement code when a rewarded advertisement grants its reward.
  void RewardStarRV();
  void RewardSkipRV();

  /// Shows the skip-stage button; at the first advance of a run that follows a clear.
  void OnSkipRVBtn();
  /// Times the skip button was asked for this run.
  int skipButtonShown() const { return skipButtonShown_; }

  /// Waits `delayValue` seconds, then advances to the next stage.
  dw::Routine RVDelay(float delayValue);
  /// Shows the tutorial's tap text after 3 s and its close button 1 s later.
  dw::Routine OnTapToStart();

  static void describe(dw::TypeBuilder<UIManager>& t);

 protected:
  void onCreated() override;
  void onFirstFrame() override;

 public:
  ~UIManager() override;

 private:
  void tapFeedback();
  void startAdvance();
  void setClear(int index, bool active);
  static void setAll(std::vector<dw::Ref<dw::Object>>& list, bool active);

  int skipButtonShown_ = 0;
  dw::RoutineId advance_ = 0;
  // Where the listeners were added, so a torn-down scene does not leave them behind.
  dw::Ref<StageManager> stages_;
  dw::Ref<GameManager> game_;
};

}  // namespace dw::game
