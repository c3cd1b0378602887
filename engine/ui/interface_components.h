#pragma once
// Scene-file registration of the interface components, and the press that scripted play uses.

#include "engine/scenefile/type_builder_fwd.h"

namespace dw {

class Object;

/// Registers InterfaceRoot, Layout, Image, RawImage, Text, Button and VideoPlayer for scene files.
void registerInterfaceComponents(ComponentRegistry& types);

namespace ui {
/// Clicks the Button on `object` if it is live and interactable; false otherwise. Hand it to
/// ScriptPlayer::setButtonPresser so a script's "press" clicks interface buttons.
bool pressButton(Object& object);
}  // namespace ui

}  // namespace dw
