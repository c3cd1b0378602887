#pragma once
// What a component that sets the Text of its object may set it to, so the letters are ready before.

#include <string>
#include <vector>

namespace dw::ui {

/// Taken on by a component that sets the string of a Text on its own object while the game runs: the
/// interface renders each choice as the scene becomes current (laid out where the text will show), so the
/// frame in which a choice first shows copies ready letters instead of rendering and fitting them.
class TextChoices {
 public:
  virtual ~TextChoices() = default;
  /// Every string the component may give its object's Text; empty ones are skipped.
  virtual std::vector<std::string> textChoices() const = 0;
};

}  // namespace dw::ui
