#include "game/publisher/identifier.h"

#include "engine/prefs/plain_prefs.h"
#include "platform/crypto/md5.h"
#include "platform/device/advertising_id.h"
#include "platform/device/device.h"

namespace Quorvane {

Identifier::Identifier(dw::Engine& engine, dw::PlainPrefs& prefs, std::function<void()> onIdentifierReady)
    : engine(engine), prefs(prefs), onIdentifierReady(std::move(onIdentifierReady)) {}

Identifier::~Identifier() {
  life->alive = false;
  if (request && !request->isDone()) request->cancel();
}

void Identifier::initialize() {
  request = dw::AdvertisingId::of(engine).request(dw::Ref<Identifier>(this, life), &Identifier::onAnswer);
  if (request->refused()) {
    request.reset();
    const std::string platform(dw::platformDisplayName(dw::Device::of(engine).platform()));
    RequestAdvertisingIDCallback("", false, platform + " does not support Advertising Identifiers.");
  }
}

void Identifier::onAnswer(const dw::AdvertisingIdAnswer& answer) {
  request.reset();
  RequestAdvertisingIDCallback(answer.identifier, answer.trackingEnabled, answer.error);
}

void Identifier::RequestAdvertisingIDCallback(const std::string& advertisingId, bool tracking, const std::string&) {
  forAdvertising = advertisingId;
  setTrackingEnabled(tracking);
  isIdentifierReady = true;
  if (onIdentifierReady) onIdentifierReady();
}

std::string Identifier::ForVendor() const { return dw::Device::of(engine).uniqueId(); }

std::string Identifier::CustomUser() {
  if (!prefs.hasKey(Idcu)) {
    dw::Device& device = dw::Device::of(engine);
    const std::string made = HashMd5(device.uniqueId() + std::to_string(device.unixSeconds()));
    // An empty digest would stick for good; leave the key absent so the next read tries again.
    if (made.empty()) return made;
    prefs.setString(Idcu, made);
    // Saved at once: the ad network already knows this user by it, and a kill before the next save
    // would hand out a different identifier on the next start.
    prefs.save();
  }
  return prefs.getString(Idcu);
}

bool Identifier::TrackingEnabled() const { return prefs.getInt(trackingEnabled, 1) == 1; }

void Identifier::setTrackingEnabled(bool allowed) { prefs.setInt(trackingEnabled, allowed ? 1 : 0); }

std::string Identifier::HashMd5(std::string_view strToEncrypt) { return dw::md5Hex(strToEncrypt); }

}  // namespace Quorvane
