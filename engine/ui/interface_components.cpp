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

void registerInterfaceComponents() {
  registerComponent<ui::InterfaceRoot>("InterfaceRoot");
  registerComponent<ui::Layout>("Layout");
  registerComponent<ui::Image>("Image");
  registerComponent<ui::RawImage>("RawImage");
  registerComponent<ui::Text>("Text");
  registerComponent<ui::Button>("Button");
  registerComponent<ui::VideoPlayer>("VideoPlayer");
}

namespace ui {
bool pressButton(Object& object) {
  Button* b = object.getComponent<Button>();
  if (!b || !b->isLive() || !b->interactable) return false;
  b->click();
  return true;
}
}  // namespace ui

}  // namespace dw
