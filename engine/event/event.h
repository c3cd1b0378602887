#pragma once
// A listener list without arguments: handlers are an owner and one of its member functions.

#include <cassert>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

class Component;
class Engine;

/// Handlers run in the order they were added. While the event is being raised:
///  - a handler added during the raise does not run in it (it runs from the next raise on);
///  - a handler removed during the raise does not run in it if it had not run yet;
///  - a raise from inside a handler runs the whole current list at once, then the outer raise goes on.
/// The same handler may be added twice and then runs twice; remove takes out the last one added.
class Event {
 public:
  /// `name` shows in the trace of a scripted run ("Reset", "FailStage", "ClearStage"). An event without an
  /// owner is never observed.
  explicit Event(std::string name = {}) : name_(std::move(name)) {}
  /// An event of the component `owner` (which it is a member of): its raises are told to the observer of
  /// the owner's engine.
  Event(const Component* owner, std::string name) : owner_(owner), name_(std::move(name)) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  const std::string& name() const { return name_; }
  /// Told of every raise of an event owned by a component of `engine` while that component is in its
  /// scene, before the handlers run; the trace of a scripted run uses it. Empty by default; an empty
  /// `observer` ends it.
  static void setRaiseObserver(Engine& engine, std::function<void(const Event&)> observer);

  /// Adds `owner->handler()` at the end of the list. The owner must remove it before it is destroyed.
  template <class C>
  void add(C* owner, void (C::*handler)()) {
    assert(owner && handler && "a handler is an owner and one of its member functions");
    entries_.push_back(makeEntry(owner, handler));
  }
  /// Removes the last added entry of `owner->handler()`; does nothing if there is none.
  template <class C>
  void remove(C* owner, void (C::*handler)()) {
    const Entry key = makeEntry(owner, handler);
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
      if (it->alive && it->same(key)) {
        removeAt(static_cast<std::size_t>(entries_.rend() - it - 1));
        return;
      }
    }
  }
  /// Calls every handler once, in the order of adding.
  void raise();
  /// Handlers currently in the list.
  std::size_t size() const;
  /// Removes every handler.
  void clear();

 private:
  struct Entry {
    void* owner = nullptr;
    alignas(void*) unsigned char fn[2 * sizeof(void*)] = {};  // the member function pointer, bit for bit
    void (*call)(void* owner, const unsigned char* fn) = nullptr;
    bool alive = true;
    bool same(const Entry& o) const { return owner == o.owner && call == o.call && std::memcmp(fn, o.fn, sizeof fn) == 0; }
  };

  template <class C>
  static Entry makeEntry(C* owner, void (C::*handler)()) {
    using Fn = void (C::*)();
    static_assert(sizeof(Fn) <= sizeof(Entry::fn));
    Entry e;
    e.owner = owner;
    std::memcpy(e.fn, &handler, sizeof(Fn));
    e.call = [](void* o, const unsigned char* bytes) {
      Fn f;
      std::memcpy(&f, bytes, sizeof(Fn));
      (static_cast<C*>(o)->*f)();
    };
    return e;
  }
  void removeAt(std::size_t index);

  void tellObserver() const;

  const Component* owner_ = nullptr;
  std::string name_;
  std::vector<Entry> entries_;
  int raising_ = 0;  // nested raises under way; removals only mark entries until it is 0
};

}  // namespace dw
