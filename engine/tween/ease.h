#pragma once
// The easing curves a tween can follow from its start value to its goal.

namespace dw {

/// Shape of a tween's progress over time. Curves that overshoot (OutBack) go past the goal and come back.
enum class Ease {
  Linear,     ///< constant speed
  InSine,     ///< starts slow, gentle
  InOutSine,  ///< slow at both ends, gentle
  OutQuad,    ///< starts fast, slows into the goal; the default of every tween
  InOutQuad,  ///< slow at both ends
  OutBack,    ///< overshoots the goal a little, then settles on it
  OutBounce,  ///< hits the goal and bounces back a few times, smaller each time
};

/// How far along the way from start (0) to goal (1) `ease` is at `t`, the fraction of the duration
/// (0..1). 0 at t = 0 and 1 at t = 1 for every curve; may leave 0..1 in between.
float easeAt(Ease ease, float t);

}  // namespace dw
