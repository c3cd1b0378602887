#pragma once
// Per-scene and per-engine services (the physics world of a scene, the tweens of an engine), made on
// first use and owned by what they extend.

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace dw {

/// Base of a service kept in an ExtensionSlots; destroyed with its owner.
class Extension {
 public:
  virtual ~Extension() = default;
};

/// Holds at most one extension of each type, in the order they were made; they are destroyed in reverse.
class ExtensionSlots {
 public:
  ExtensionSlots() = default;
  ExtensionSlots(const ExtensionSlots&) = delete;
  ExtensionSlots& operator=(const ExtensionSlots&) = delete;
  ~ExtensionSlots() { clear(); }

  /// The extension of type T, or null when none was made.
  template <class T>
  T* find() const {
    for (auto& [type, ext] : slots_)
      if (type == typeid(T)) return static_cast<T*>(ext.get());
    return nullptr;
  }
  /// The extension of type T, made from `args` on first use.
  template <class T, class... Args>
  T& get(Args&&... args) {
    if (T* t = find<T>()) return *t;
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *made;
    slots_.emplace_back(typeid(T), std::move(made));
    return ref;
  }
  /// Destroys every extension, newest first. Each is taken out of the list before it dies, so one that
  /// looks up another while it is destroyed finds only those still alive.
  void clear() {
    while (!slots_.empty()) {
      std::unique_ptr<Extension> last = std::move(slots_.back().second);
      slots_.pop_back();
      last.reset();
    }
  }

 private:
  std::vector<std::pair<std::type_index, std::unique_ptr<Extension>>> slots_;
};

}  // namespace dw
