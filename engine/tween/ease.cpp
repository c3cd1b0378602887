/*
 * Turns a fraction of elapsed time into progress by running the matching tweeny curve from 0 to 1,
 * leaving callers to scale the result.
 */
#include "engine/tween/ease.h"

#include <tweeny/easing.h>

namespace dw {

float easeAt(Ease ease, float t) {
  using tweeny::easing;
  switch (ease) {
    case Ease::Linear: return easing::linear.run(t, 0.0f, 1.0f);
    case Ease::InSine: return easing::sinusoidalIn.run(t, 0.0f, 1.0f);
    case Ease::InOutSine: return easing::sinusoidalInOut.run(t, 0.0f, 1.0f);
    case Ease::OutQuad: return easing::quadraticOut.run(t, 0.0f, 1.0f);
    case Ease::InOutQuad: return easing::quadraticInOut.run(t, 0.0f, 1.0f);
    case Ease::OutBack: return easing::backOut.run(t, 0.0f, 1.0f);
    case Ease::OutBounce: return easing::bounceOut.run(t, 0.0f, 1.0f);
  }
  // Reached only by a value outside the enumerators, which then plays as linear.
  return t;
}

}  // namespace dw
