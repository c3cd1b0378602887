#pragma once
// What a component that draws in a colour offers, so tweens can fade and tint it.

#include "engine/core/math.h"

namespace dw {

/// Implemented by components that draw with a tint (sprites, images). A class that derives from both
/// Component and Tintable can be tinted and faded by tweens (TweenMaker::tint, TweenMaker::fade).
class Tintable {
 public:
  virtual ~Tintable() = default;
  /// The colour it draws with now, alpha included.
  virtual Color tint() const = 0;
  /// Replaces the colour it draws with, alpha included.
  virtual void setTint(const Color& color) = 0;
};

}  // namespace dw
