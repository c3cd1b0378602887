#pragma once
// Non-owning handles that know when their target is gone.

#include <cassert>
#include <memory>

namespace dw {

/// Shared by an object or component and every Ref to it; flips to dead when the target is destroyed.
struct LifeToken {
  bool alive = true;
};

/// A non-owning reference to a scene object or component. get() is null once the target is destroyed,
/// so routines, tweens and scene fields may safely outlive what they point at.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target, std::shared_ptr<LifeToken> token) : target_(target), token_(std::move(token)) {}

  /// The target, or null when none was set or it has been destroyed.
  T* get() const { return token_ && token_->alive ? target_ : nullptr; }
  T* operator->() const {
    T* t = get();
    assert(t && "dereferencing a dead or empty Ref");
    return t;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  /// Converts to a reference of a base class.
  template <class U>
  operator Ref<U>() const requires std::is_convertible_v<T*, U*> {
    return Ref<U>(target_, token_);
  }

  /// The raw target even if dead; only for identity comparisons, never dereference.
  T* address() const { return target_; }
  const std::shared_ptr<LifeToken>& token() const { return token_; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

 private:
  T* target_ = nullptr;
  std::shared_ptr<LifeToken> token_;
};

}  // namespace dw
