#pragma once
// The "one component of its class, reachable from everywhere" pattern, without dangling pointers.

#include "engine/core/ref.h"

namespace dw {

/// Mix into a component class T (class T : public Component, public SharedInstance<T>) to give it a
/// process-wide reference to its one instance. The reference turns null by itself when that component
/// is destroyed, so a scene change or the end of a test never leaves it dangling.
template <class T>
class SharedInstance {
 public:
  /// The shared instance, or null when none is set or it was destroyed.
  static T* instance() { return slot().get(); }

 protected:
  /// Makes this component the shared instance if none is set yet; returns whether it now is.
  bool claimInstance() {
    if (slot()) return slot().get() == self();
    slot() = self()->template ref<T>();
    return true;
  }
  /// Makes this component the shared instance even if another one is set.
  void forceInstance() { slot() = self()->template ref<T>(); }

 private:
  T* self() { return static_cast<T*>(this); }
  static Ref<T>& slot() {
    static Ref<T> ref;
    return ref;
  }
};

}  // namespace dw
