#pragma once
// Handler lists for the events the stand-ins raise, with subscriptions that take their handler out when
// they go away, so a component that holds its subscriptions never gets a call after it is destroyed.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace dw::platform {

namespace detail {
struct ListenerCore {
  virtual ~ListenerCore() = default;
  virtual void remove(std::uint64_t id) = 0;
};
}  // namespace detail

/// Keeps one handler in a Listeners list while it lives; destroying or resetting it takes the handler out.
/// Move-only. Safe to outlive the list it came from.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<detail::ListenerCore> core, std::uint64_t id) : core_(std::move(core)), id_(id) {}
  Subscription(Subscription&& other) noexcept : core_(std::move(other.core_)), id_(std::exchange(other.id_, 0)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      core_ = std::move(other.core_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  /// Takes the handler out now.
  void reset() {
    if (auto core = core_.lock(); core && id_) core->remove(id_);
    core_.reset();
    id_ = 0;
  }
  /// True while it holds a handler.
  bool active() const { return id_ != 0 && !core_.expired(); }

 private:
  std::weak_ptr<detail::ListenerCore> core_;
  std::uint64_t id_ = 0;
};

/// The handlers of one event, called in the order they were added. During a raise, handlers added wait
/// for the next raise and handlers taken out that have not run yet do not run.
template <class... Args>
class Listeners {
 public:
  using Handler = std::function<void(Args...)>;

  Listeners() = default;
  Listeners(const Listeners&) = delete;
  Listeners& operator=(const Listeners&) = delete;

  /// Adds a handler; it stays in while the returned subscription lives.
  [[nodiscard]] Subscription add(Handler handler) {
    auto entry = std::make_shared<Entry>(Entry{core_->nextId++, std::move(handler), true});
    core_->entries.push_back(entry);
    return Subscription(core_, entry->id);
  }
  /// Handlers in the list.
  std::size_t size() const { return core_->entries.size(); }

  /// Calls every handler. Only the stand-ins raise their events, from a frame step.
  void raise(Args... args) const {
    const auto snapshot = core_->entries;
    for (const auto& e : snapshot)
      if (e->alive) e->handler(args...);
  }

 private:
  struct Entry {
    std::uint64_t id;
    Handler handler;
    bool alive;
  };
  struct Core : detail::ListenerCore {
    std::vector<std::shared_ptr<Entry>> entries;
    std::uint64_t nextId = 1;
    void remove(std::uint64_t id) override {
      for (auto it = entries.begin(); it != entries.end(); ++it)
        if ((*it)->id == id) {
          (*it)->alive = false;
          entries.erase(it);
          return;
        }
    }
  };
  std::shared_ptr<Core> core_ = std::make_shared<Core>();
};

}  // namespace dw::platform
