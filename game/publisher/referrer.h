#pragma once
// Which ad network brought this install, and the deep-link content that came with it. Nothing looks a
// referral up yet: whatever "PREF_REFERRER" already holds is used as it is.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/publisher/network.h"

namespace dw {
class PlainPrefs;
}

namespace Quorvane {

class Referrer {
 public:
  /// Plain-store key of the referring network's number.
  static constexpr std::string_view referrer = "PREF_REFERRER";

  /// `onReferrerReady` runs once the referrer is known (or known to be absent).
  explicit Referrer(dw::PlainPrefs& prefs, std::function<void()> onReferrerReady = {});

  /// Marks the referrer ready and calls the ready handler.
  void initialize();
  bool IsReferrerReady() const { return isReferrerReady; }

  /// The stored network, or no value when "PREF_REFERRER" is absent or holds a number that names none.
  std::optional<Quorvane::Network> Network() const;
  /// Stores the network's number; no value leaves the store as it is.
  void setNetwork(std::optional<Quorvane::Network> network);

  /// Deep-link content of the referral; empty unless set.
  const std::string& ReferrerContent() const { return referrerContent_; }
  void setReferrerContent(std::string content) { referrerContent_ = std::move(content); }

 private:
  dw::PlainPrefs& prefs_;
  std::function<void()> onReferrerReady;
  std::string referrerContent_;
  bool isReferrerReady = false;
};

}  // namespace Quorvane
