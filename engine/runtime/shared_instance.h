#pragma once
// The "one component of its class per engine, reachable from its engine" pattern, without dangling pointers.

#include "engine/core/ref.h"
#include "engine/runtime/engine.h"
#include "engine/scene/extensions.h"

namespace dw {

/// Mix into a component class T (class T : public Component, public SharedInstance<T>) to give its engine a
/// reference to its one instance there. The reference turns null by itself when that component is
/// destroyed, so a scene change or the end of a test never leaves it dangling; another engine in the same
/// process has its own.
template <class T>
class SharedInstance {
 public:
  /// The shared instance of `engine`, or null when none is set or it was destroyed.
  static T* instance(Engine& engine) {
    const Slot* slot = engine.extensions().find<Slot>();
    return slot ? slot->ref.get() : nullptr;
  }

 protected:
  /// Makes this component its engine's shared instance if none is set yet; returns whether it now is.
  /// The component must be in a scene.
  bool claimInstance() {
    Ref<T>& ref = slot();
    if (ref) return ref.get() == self();
    ref = self()->template ref<T>();
    return true;
  }
  /// Makes this component its engine's shared instance even if another one is set; it must be in a scene.
  void forceInstance() { slot() = self()->template ref<T>(); }

 private:
  // The engine's reference to its instance of T; lives as long as the engine's services.
  struct Slot : Extension {
    Ref<T> ref;
  };
  T* self() { return static_cast<T*>(this); }
  Ref<T>& slot() { return self()->engine().extensions().template get<Slot>().ref; }
};

}  // namespace dw
