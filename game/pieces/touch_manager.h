#pragma once
// The player's touches on the pieces of the current stage: a press picks the nearest piece under the
// pointer; a water switch opens at once, a bar carrier takes its bar along, and a pin is dragged and
// pulled, or left, when the pointer goes up.

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/runtime/shared_instance.h"
#include "engine/tween/tween.h"

namespace dw::game {

class StageManager;

/// One per scene. Reads the primary pointer every frame, casts at most one ray per press from the main
/// camera, and tells pieces apart by the tag of the object hit: "WaterOn", "RotateBar", "Pin". A press
/// over the interface, or whose nearest hit has none of those tags, picks nothing.
class TouchManager : public dw::Component, public dw::SharedInstance<TouchManager> {
 public:
  /// A pick held from a press to its release. Handles, so a piece destroyed meanwhile reads as none.
  struct Hit {
    dw::Ref<dw::Collider> collider;  ///< the collider hit; empty when nothing is picked
    dw::Ref<dw::Object> object;      ///< the object it sits on
    /// True while something is picked and still exists.
    bool picked() const { return collider && object; }
  };

  /// World units the drag handle travels per pixel of pointer travel (400 pixels make one unit).
  static constexpr float distanceBalanceValue = 0.0025f;
  /// How far a press looks into the stage, world units.
  static constexpr float rayDistance = 100.0f;
  /// Squared pixel distance under which a release counts as a tap where the press was.
  static constexpr float tapEpsilon = 1e-10f;
  /// The switch lever's goal, Euler degrees (z, then x, then y), and its turn in seconds of game time.
  static inline const dw::Vec3 leverOpen{0.0f, -180.0f, 90.0f};
  static constexpr float leverSeconds = 1.0f;

  ~TouchManager() override;

  /// The current pick; empty from each release until a press hits something.
  Hit hit;
  /// Never filled: copied into `hit` to clear it.
  Hit tempHit;
  /// Pointer position at the press that picked a pin: pixels from the top left, z = 0.
  dw::Vec3 pivotPos{0.0f, 0.0f, 0.0f};
  /// The picked pin's drag handle (its first child) while a pin is dragged; empty otherwise.
  dw::Ref<dw::Object> dragHandlePos;
  /// The pointer asked about in the interface query; the engine has one primary pointer, 0.
  int pointerId = 0;
  /// This object's own audio source, the water switch sound; looked up on the first frame.
  dw::Ref<dw::AudioSource> audioSource;
  /// The lever turn started last; a stage restart stops it where it is.
  dw::TweenHandle tem;

 protected:
  void onCreated() override;
  void onFirstFrame() override;
  void onFrame() override;

 private:
  void press(const dw::Vec2& pointer);
  void openWaterSwitch(dw::Object& sw);
  void takeBar(dw::Object& carrier);
  void pickPin(dw::Object& pin, const dw::Vec2& pointer);
  void dragPin(const dw::Vec2& pointer);
  void release(const dw::Vec2& pointer);
  /// Handler of the stage's Reset.
  void StopLeverTurn();

  dw::Ref<StageManager> stages_;  // whose Reset we listen to, while it lives
  bool reportedNoCamera_ = false;  // said once: every press would say it again
};

}  // namespace dw::game
