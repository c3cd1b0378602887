#include "game/publisher/identifier.h"

#include "engine/prefs/plain_prefs.h"
#include "platform/crypto/md5.h"
#include "platform/device/advertising_id.h"
#include "platform/device/device.h"

namespace Quorvane {

Identifier::Identifier(dw::Engine& engine, dw::PlainPrefs& prefs, std::function<void()> onIdentifierReady)
    : engine_(engine), prefs_(prefs), onIdentifierReady(std::move(onIdentifierReady)) {}

Identifier::~Identifier() {
  life_->alive = false;
  if (request_ && !request_->isDone()) request_->cancel();
}

void Identifier::initialize() {
  request_ = dw::AdvertisingId::of(engine_).request(dw::Ref<Identifier>(this, life_), &Identifier::onAnswer);
  if (request_->refused()) {
    request_.reset();
    const std::string platform(dw::platformDisplayName(dw::Device::of(engine_).platform()));
    RequestAdvertisingIDCallback("", false, platform + " does not support Advertising Identifiers.");
  }
}

void Identifier::onAnswer(const dw::AdvertisingIdAnswer& answer) {
  request_.reset();
  RequestAdvertisingIDCallback(answer.identifier, answer.trackingEnabled, answer.error);
}

void Identifier::RequestAdvertisingIDCallback(const std::string& advertisingId, bool tracking, const std::string&) {
  forAdvertising = advertisingId;
  setTrackingEnabled(tracking);
  isIdentifierReady = true;
  if (onIdentifierReady) onIdentifierReady();
}

std::string Identifier::ForVendor() const { return dw::Device::of(engine_).uniqueId(); }

std::string Identifier::CustomUser() {
  if (!prefs_.hasKey(Idcu)) {
    dw::Device& device = dw::Device::of(engine_);
    const std::string made = HashMd5(device.uniqueId() + std::to_string(device.unixSeconds()));
    // An empty digest would stick for good; leave the key absent so the next read tries again.
    if (made.empty()) return made;
    prefs_.setString(Idcu, made);
    // Saved at once: the ad network already knows this user by it, and a kill before the next save
    // would hand out a different identifier on the next start.
    prefs_.save();
  }
  return prefs_.getString(Idcu);
}

bool Identifier::TrackingEnabled() const { return prefs_.getInt(trackingEnabled, 1) == 1; }

void Identifier::setTrackingEnabled(bool allowed) { prefs_.setInt(trackingEnabled, allowed ? 1 : 0); }

std::string Identifier::HashMd5(std::string_view strToEncrypt) { return dw::md5Hex(strToEncrypt); }

}  // namespace Quorvane
