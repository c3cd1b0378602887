#pragma once
// Immediate-mode buttons for components that draw their own interface from onInterface(): debug panels,
// tools, quick prototypes.

#include <string_view>

#include "engine/ui/rect.h"

namespace dw {
class Engine;
}

namespace dw::ui {

/// A button with `label` over `pixels` (real screen pixels, origin top left), drawn above the interface
/// trees at the end of this frame. True in the frame of a click: a press inside it and a release inside
/// it. It keeps its pressed state from frame to frame by its label (the second button of one label in a
/// frame is a different button from the first), so call it every frame while it shows. It takes the
/// pointer like any button: taps on it count as over the interface, from the frame after it first showed.
/// Goes to `engine`'s Interface; without one it answers false.
bool button(Engine& engine, std::string_view label, Rect pixels);

}  // namespace dw::ui
