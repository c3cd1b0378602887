#pragma once
// The new-object tutorial player: on the tutorial panel, it loops a short demonstration of the object a
// stage introduces, with the pointing hand showing what to do, until the panel is closed.

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/tween/tween.h"

namespace dw {
class Object;
}

namespace dw::game {

/// One per scene. Tutorial n (1 to 6) plays the demonstration set in slot n of `tutoObjSet`, whose parts
/// are found by child index; a set or part that is missing stops that tutorial with one log line.
class TutoObjTween : public dw::Component {
 public:
  /// Slots of `tutoObjSet`: one per tutorial number, slot 0 unused.
  static constexpr std::size_t setSlots = 7;

  /// The pointing hand; shown when a tutorial starts, hidden by the tutorials that need no pointing.
  dw::Ref<dw::Object> totuHandTr;
  /// Demonstration sets by tutorial number; the scene fills slots 1 to 6.
  std::vector<dw::Ref<dw::Object>> tutoObjSet = std::vector<dw::Ref<dw::Object>>(setSlots);
  /// The tutorial started last; 0 until one starts. Its set is the one hidden on close.
  int m_totuNum = 0;
  /// The hand's tween of the cycle under way; killed on close.
  dw::TweenHandle temp;

  /// Plays tutorial `totuNum` until stopped: shows the hand and the panel's tap prompt, then repeats the
  /// tutorial's cycle (5 s for tutorial 1, 6 s for the others). Any other number ends after 1 s.
  /// A second start while one plays runs beside it.
  dw::Routine StartTween(int totuNum);
  /// Stops every demonstration, kills the hand's tween and hides the set of the tutorial started last.
  /// The hand stays as it is; the demonstration's own tweens run out behind the hidden set.
  void OnStopNewObjToturial();

  /// Numbers StartTween was called with, oldest first; the stage flow's checks read it.
  const std::vector<int>& started() const { return started_; }

  static void describe(dw::TypeBuilder<TutoObjTween>& t);

 private:
  /// What one playing demonstration holds; each routine has its own, so two side by side keep apart.
  struct Demo {
    int num = 0;
    dw::Ref<dw::Object> set;
    dw::Ref<dw::Object> body;    // the moving part; none for tutorial 4
    dw::Ref<dw::Object> first;   // the part restarted each cycle, the water (2) or the ice water (5)
    dw::Ref<dw::Object> second;  // tutorial 3's second restarted part
    dw::Vec3 bodyPos{0.0f};      // body's world position at set-up, world units
    dw::Quat bodyRot = dw::identityRotation();  // body's world rotation at set-up
  };

  /// Finds the set and parts of `demo.num` and puts the set on screen. False (after one log line) when
  /// something is missing.
  bool setUp(Demo& demo);
  /// Puts the parts back and starts the cycle's tweens. False (after one log line) when a part is gone.
  bool playCycle(Demo& demo);
  /// The object at `path` (child indices, outermost first) below set `num`, or null after one log line
  /// naming `what` and where it should be.
  dw::Object* findPart(int num, std::initializer_list<std::size_t> path, std::string_view what) const;
  /// The hand, or null after one log line: tutorials 1, 2 and 6 point with it.
  dw::Object* needHand(int num) const;

  std::vector<int> started_;
};

}  // namespace dw::game
