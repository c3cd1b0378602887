#pragma once
// The device's identity as the publisher knows it: a custom user identifier made once per install, the
// device identifier, the advertising identifier and whether the user allows tracking with it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/ref.h"

namespace dw {
class Engine;
class PlainPrefs;
struct AdvertisingIdAnswer;
class AdvertisingIdRequest;
}  // namespace dw

namespace Quorvane {

class Identifier {
 public:
  /// Plain-store key of the custom user identifier.
  static constexpr std::string_view Idcu = "PREF_IDCU";
  /// Plain-store key of the tracking flag (1 allowed, 0 not; absent reads as allowed).
  static constexpr std::string_view trackingEnabled = "PREF_TRACKING_ENABLED";

  /// `onIdentifierReady` runs once the platform has answered the advertising-identifier request or refused it.
  Identifier(dw::Engine& engine, dw::PlainPrefs& prefs, std::function<void()> onIdentifierReady = {});
  /// Drops a request still unanswered, so its answer never reaches a gone identifier.
  ~Identifier();
  Identifier(const Identifier&) = delete;
  Identifier& operator=(const Identifier&) = delete;

  /// Asks the platform for the advertising identifier. A platform without one answers at once, here.
  void initialize();
  /// The platform's answer; also what a refusal turns into. `errorMsg` is for the reader only.
  void RequestAdvertisingIDCallback(const std::string& advertisingId, bool tracking, const std::string& errorMsg);

  bool IsIdentifierReady() const { return isIdentifierReady; }
  /// The advertising identifier as last answered; empty when the platform has none.
  const std::string& ForAdvertising() const { return forAdvertising; }
  /// The device's unique identifier.
  std::string ForVendor() const;
  /// The custom user identifier, 32 lower-case hexadecimal digits; made and saved on first read.
  std::string CustomUser();
  /// Whether tracking with the advertising identifier is allowed, as last stored.
  bool TrackingEnabled() const;
  void setTrackingEnabled(bool allowed);

  /// MD5 of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
  static std::string HashMd5(std::string_view strToEncrypt);

 private:
  void onAnswer(const dw::AdvertisingIdAnswer& answer);

  dw::Engine& engine_;
  dw::PlainPrefs& prefs_;
  std::function<void()> onIdentifierReady;
  std::string forAdvertising;
  bool isIdentifierReady = false;
  std::shared_ptr<dw::AdvertisingIdRequest> request_;
  std::shared_ptr<dw::LifeToken> life_ = std::make_shared<dw::LifeToken>();
};

}  // namespace Quorvane
