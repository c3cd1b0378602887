#pragma once
// The paper boat. When its stage starts it places the main camera (panning up a tall stage first), rocks
// and plays the water sound; while the stage runs it watches where it drifts: staying in the clear point
// clears the stage, a fail line or a fire ball fails it. A Reset puts it and its passengers back in play.
//
// One class over three sources: ver_test.cpp (start, stop, reset and the dispatch of what it touches),
// boat_failure.cpp (the fail line and the fire ball), boat_clear.cpp (the slide home and the landing).

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/camera/camera.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_queue.h"

namespace dw::game {

class StageManager;
class CameraMoveTest;
class WaterPhysicsControl;

/// Sits on the stage's "paper boat" object, which also carries a capsule collider, a rigid body, an audio
/// source, and either a mesh renderer and no children or at least five children that make up its model.
/// On a tall stage the stage's first child is the touch guard, kept active while the camera pans.
class VerTest : public dw::Component {
 public:
  /// The first passenger, a person with a rigid body; a sibling of the boat while floating.
  dw::Ref<dw::Object> human;
  /// The second passenger, a person with a rigid body.
  dw::Ref<dw::Object> human2;
  /// Kept inactive in the stage: copied into the scene where a fire ball hits. Its own object must carry
  /// a dw::Effect, which removes each copy when its animation ends.
  dw::Ref<dw::Object> failEffect;
  /// What the passengers stand on while the boat slides home with its hull's capsule off; its colliders are
  /// off in play, so the hull alone meets fail lines, fire balls and the clear point.
  dw::Ref<dw::Object> deck;
  /// The boat is inside its clear point and the clear check runs; set until the next BoatReset once the
  /// boat has arrived.
  bool isStart = false;
  /// The clear may still be completed: set on entering the clear point, consumed by the arrival.
  bool isClear = false;
  /// The main camera, taken when the boat is enabled; null when the scene has none.
  dw::Ref<dw::Camera> maincam;
  /// Side of the landing: true jumps the passengers to -x (human first), false to +x (human2 first).
  bool isLeft = true;
  /// The stage is taller than the view: the camera pans up it, then follows the boat's height.
  bool isMoveStage = false;
  /// Camera height at the start of the pan, world units.
  float minMapHeight = 0;
  /// Camera height at the end of the pan, world units.
  float maxMapHeight = 0;
  /// The entered clear point's transform; kept after leaving it, read by the landing.
  dw::Ref<dw::Object> clearPos;
  /// Every tween that must die when the boat is disabled: rocking, pan, slide and landing camera move.
  dw::TweenQueue temp;
  /// The clear point the boat is inside; null after leaving it.
  dw::Ref<dw::Object> clearPoint;
  /// Clip names under content/sounds/: [0] water, played when enabled; [1] the first passenger ashore;
  /// [2] the start of the slide home. An empty name plays nothing.
  std::vector<std::string> audioClips = std::vector<std::string>(3);
  /// The boat's own audio source, taken when enabled.
  dw::Ref<dw::AudioSource> audioSource;
  /// Play clip 0 when the boat is enabled (sound permitting).
  bool isWaterSound = true;

  /// Handler of StageManager's Reset: boat and passengers back into their playing state.
  void BoatReset();
  /// The clear check: started on entering the clear point; after 1.5 s the boat slides home.
  dw::Routine CheckPosY();
  /// Raises the stage's failure one frame after the boat entered a fail line.
  dw::Routine FailDelay();
  /// The landing: the passengers jump ashore, the stage is cleared and they wave.
  dw::Routine HumanDelay();
  /// Puts both passengers under the boat so they ride its slide.
  void ClearTest();

  /// Seconds the boat must stay inside its clear point.
  static constexpr double clearStaySeconds = 1.5;
  /// The riders' seats on the deck, in the boat's units from its middle, and the time to reach them;
  /// a passenger farther than seatReach from the boat at the slide keeps its place.
  static constexpr float seatX = 0.45f;
  static constexpr float seatY = 0.85f;
  static constexpr float seatSeconds = 0.8f;
  static constexpr float seatReach = 2.5f;
  /// Seconds of the slide onto the clear point's x.
  static constexpr float slideSeconds = 2.0f;
  /// Horizontal distance below which the slide is silent, world units.
  static constexpr float silentSlideDistance = 1.0f;
  /// Seconds before the tall stage's pan starts, and its length.
  static constexpr float panDelaySeconds = 2.0f;
  static constexpr float panSeconds = 3.0f;
  /// More people than this must still be on the stage (UIManager's startCnt) for the landing sound.
  static constexpr int landingSoundAboveCount = 10;

  static void describe(dw::TypeBuilder<VerTest>& t);

 protected:
  void onEnabled() override;
  void onDisabled() override;
  void onTriggerEnter(dw::Collider& other) override;
  void onTriggerExit(dw::Collider& other) override;
  void onContactBegin(dw::Collider& other) override;

 private:
  // boat_failure.cpp
  void failAtLine(bool rocks);
  void failByFireBall();
  void showFailEffect();
  // boat_clear.cpp
  void arrive(const std::vector<dw::Ref<WaterPhysicsControl>>& wc);
  // ver_test.cpp
  void startPan();

  void setVisible(int children, bool visible);
  void setInPlay(bool inPlay, bool kinematic);
  void setPassengerDrag(float perSecond);
  void passengersToStage();
  /// Holds a passenger still on the boat (riding) or lets it move freely again.
  static void ride(dw::Object& person, bool riding);
  CameraMoveTest* cameraMover() const;
  /// One line of kind "boat" in the scripted run's trace (nothing when none is written).
  void trace(const char* what);
  /// The passengers standing ashore, not fallen below the boat: 0 to 2.
  int passengersAshore() const;
  bool soundOn() const;
  void play(std::size_t clip, float volume);
  void mediumImpact();

  dw::RoutineId clearCheck_ = 0;   // CheckPosY while it waits, so leaving the clear point stops only it
  dw::TweenHandle shake_;           // the fire ball's camera shake, which outlives the boat's disabling
  dw::Ref<StageManager> stages_;    // whose Reset BoatReset was added to, while enabled
};

}  // namespace dw::game
