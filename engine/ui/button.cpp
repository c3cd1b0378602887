#include "engine/ui/button.h"

#include <algorithm>

#include "engine/scenefile/type_builder.h"

namespace dw::ui {

int Button::addListener(std::function<void()> listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void Button::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Button::click() {
  // A listener may add or remove listeners, or destroy the button; run what was there when it was clicked.
  const std::vector<HandlerBinding> bound = onClick;
  const auto listeners = listeners_;
  for (const HandlerBinding& b : bound) b.invoke();
  for (const auto& [id, fn] : listeners) fn();
}

void Button::describe(TypeBuilder<Button>& t) {
  t.field("onClick", &Button::onClick);
  t.field("interactable", &Button::interactable);
  t.field("pressedScale", &Button::pressedScale);
  t.field("pressedTint", &Button::pressedTint);
  t.field("disabledTint", &Button::disabledTint);
}

}  // namespace dw::ui
