/*
 * Forwards an immediate-mode button to the engine's Interface, never creating one.
 */
#include "engine/ui/immediate.h"

#include "engine/ui/interface.h"

namespace dw::ui {

bool button(Engine& engine, std::string_view label, Rect pixels) {
  Interface* ui = Interface::find(engine);
  return ui && ui->immediateButton(label, pixels);
}

}  // namespace dw::ui
