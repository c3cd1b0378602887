#pragma once
// The advertising identifier and whether the user allows tracking with it. A phone answers a request a
// little later, on the main thread; a platform without one refuses at once. A desktop has none, so it
// refuses unless its settings (DeviceSettings::advertisingId) make it answer as a phone would.
//
//   auto request = AdvertisingId::of(engine).request(ref<Identity>(), &Identity::onAdvertisingId);
//   if (request->refused()) ...          // nothing more will come
//   co_await waitFor(request);           // or wait for it in a routine

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/extensions.h"

namespace dw {

class Engine;

/// What the platform answered.
struct AdvertisingIdAnswer {
  std::string identifier;        ///< the advertising identifier; empty when refused
  bool trackingEnabled = false;  ///< the user allows tracking with it; false when refused
  std::string error;             ///< why there is none ("Desktop does not support advertising identifiers"); else empty
};

/// One request; shared by the asker and the service. Done once answered, refused or cancelled.
class AdvertisingIdRequest : public AsyncOperation {
 public:
  /// The platform has no advertising identifier: done at once, the handler is never called.
  bool refused() const { return refused_; }
  /// The answer; meaningful once done (the refusal's is empty with its error).
  const AdvertisingIdAnswer& answer() const { return answer_; }
  /// Drops the handler (releasing what it holds) and ends the request now without an answer.
  void cancel();
  /// True once cancel() ended it.
  bool cancelled() const { return cancelled_; }

 private:
  friend class AdvertisingId;
  AdvertisingIdAnswer answer_;
  std::function<void(const AdvertisingIdAnswer&)> onAnswer_;
  std::uint64_t dueFrame_ = 0;
  bool refused_ = false;
  bool cancelled_ = false;
};

/// The engine's advertising-identifier service. Answers come in the input phase of a later frame, never
/// inside request().
class AdvertisingId : public Extension {
 public:
  using Handler = std::function<void(const AdvertisingIdAnswer&)>;

  /// The engine's service, made on first use; it follows the settings of Device::of(engine).
  static AdvertisingId& of(Engine& engine);
  /// A service whose step is added to `engine`'s input phase; use of() rather than making a second one.
  explicit AdvertisingId(Engine& engine);
  /// Cancels every request not answered yet.
  ~AdvertisingId() override;

  /// Asks for the identifier; `onAnswer` runs on the main thread with the answer, unless refused or cancelled.
  std::shared_ptr<AdvertisingIdRequest> request(Handler onAnswer = {});
  /// As above, calling `onAnswer` on `owner` only while it is alive.
  template <class T>
  std::shared_ptr<AdvertisingIdRequest> request(Ref<T> owner, void (T::*onAnswer)(const AdvertisingIdAnswer&)) {
    return request([owner, onAnswer](const AdvertisingIdAnswer& a) {
      if (T* t = owner.get()) (t->*onAnswer)(a);
    });
  }
  /// Requests not answered yet.
  int pending() const { return static_cast<int>(pending_.size()); }

 private:
  void answerDue();

  Engine& engine_;
  std::vector<std::shared_ptr<AdvertisingIdRequest>> pending_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // the frame step outlives nothing it points at
};

}  // namespace dw
