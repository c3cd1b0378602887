/*
 * Answers requests from a queue that a step in the engine's input phase empties. request() works
 * out the whole answer at once but holds it until the frame counter reaches the request's due
 * frame, while a refusal completes inside the call and never enters the queue. Cancelling marks a
 * request done, and the next step drops it.
 */
#include "platform/device/advertising_id.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/engine.h"
#include "platform/crypto/md5.h"
#include "platform/device/device.h"
#include "platform/device/device_id.h"

namespace dw {

// Does nothing once the request is done, so a late call cannot turn an answer into a cancellation.
void AdvertisingIdRequest::cancel() {
  if (isDone()) return;
  cancelled_ = true;
  onAnswer_ = nullptr;
  complete();
}

AdvertisingId& AdvertisingId::of(Engine& engine) { return engine.extensions().get<AdvertisingId>(engine); }

AdvertisingId::AdvertisingId(Engine& engine) : engine_(engine) {
  // The weak pointer expires with the service, so a step run afterwards does not touch `this`.
  engine.addSystem(FramePhase::Input, [this, alive = std::weak_ptr<bool>(alive_)] {
    if (!alive.expired()) answerDue();
  });
}

AdvertisingId::~AdvertisingId() {
  for (auto& r : pending_) r->cancel();
}

std::shared_ptr<AdvertisingIdRequest> AdvertisingId::request(Handler onAnswer) {
  Device& device = Device::of(engine_);
  const AdvertisingIdSettings& s = device.settings().advertisingId;
  auto request = std::make_shared<AdvertisingIdRequest>();
  if (!s.answers.value_or(isPhone(device.platform()))) {
    request->refused_ = true;
    request->answer_.error = std::string(platformDisplayName(device.platform())) + " does not support advertising identifiers";
    request->complete();
    return request;
  }
  AdvertisingIdAnswer& a = request->answer_;
  a.trackingEnabled = s.trackingEnabled;
  if (!s.identifier.empty()) a.identifier = s.identifier;
  else if (s.trackingEnabled) a.identifier = uuidFromHex(md5Hex("advertising/" + device.uniqueId()));
  else a.identifier = "00000000-0000-0000-0000-000000000000";
  request->onAnswer_ = std::move(onAnswer);
  // At frame 100, a setting of 0 is raised to 1 and gives due frame 101.
  request->dueFrame_ = engine_.clock().frameCount() + static_cast<std::uint64_t>(std::max(1, s.answerAfterFrames));
  pending_.push_back(request);
  return request;
}

void AdvertisingId::answerDue() {
  if (pending_.empty()) return;
  const std::uint64_t frame = engine_.clock().frameCount();
  std::vector<std::shared_ptr<AdvertisingIdRequest>> due;
  std::erase_if(pending_, [&](const std::shared_ptr<AdvertisingIdRequest>& r) {
    if (r->isDone()) return true;  // cancelled
    if (r->dueFrame_ > frame) return false;
    due.push_back(r);
    return true;
  });
  // Handlers may ask again or cancel others: they run after the list is settled.
  for (auto& r : due) {
    // A handler run earlier in this loop may have cancelled this one.
    if (r->isDone()) continue;
    r->complete();
    // Emptying the member first means what the handler captured is released when this call ends,
    // even if the request is kept.
    if (auto handler = std::exchange(r->onAnswer_, nullptr)) handler(r->answer_);
  }
}

}  // namespace dw
