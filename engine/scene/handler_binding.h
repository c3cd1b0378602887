#pragma once
// A handler picked in a scene file for a button or a trigger: one component and one of its named handlers.

#include "engine/core/ref.h"
#include "engine/scene/component_type.h"

namespace dw {

/// A bindable handler on one target component. Copyable; owns nothing. Interface buttons hold a
/// std::vector<HandlerBinding> as their click handlers.
struct HandlerBinding {
  /// The component the handler runs on; once it is destroyed the binding does nothing. Empty by default.
  Ref<Component> target;
  /// One of the handlers of the target's registered type; registry entries live for the whole program.
  /// Null by default.
  const HandlerInfo* handler = nullptr;

  /// Calls the handler on the target if both are set and the target is alive; otherwise does nothing.
  void invoke() const {
    if (Component* c = target.get(); c && handler) handler->call(*c);
  }
  /// True when a handler is set and its target is alive.
  explicit operator bool() const { return handler && target; }
};

}  // namespace dw
