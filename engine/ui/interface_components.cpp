/*
 * Ties the interface's component classes to the type names scene files use, and lets a script
 * click a button without a pointer.
 */
#include "engine/ui/interface_components.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/video.h"

namespace dw {

void registerInterfaceComponents(ComponentRegistry& types) {
  registerComponent<ui::InterfaceRoot>(types, "InterfaceRoot");
  registerComponent<ui::Layout>(types, "Layout");
  registerComponent<ui::Image>(types, "Image");
  registerComponent<ui::RawImage>(types, "RawImage");
  registerComponent<ui::Text>(types, "Text");
  registerComponent<ui::Button>(types, "Button");
  registerComponent<ui::VideoPlayer>(types, "VideoPlayer");
}

namespace ui {
// Looks only at the button's own state: one covered by another element or lying off the screen is
// clicked all the same.
bool pressButton(Object& object) {
  Button* b = object.getComponent<Button>();
  if (!b || !b->isLive() || !b->interactable) return false;
  b->click();
  return true;
}
}  // namespace ui

}  // namespace dw
