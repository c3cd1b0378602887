/*
 * Keeps the ad network that brought the install as a number in the plain store, and converts it to
 * the enum and to its report name. Reads go to the store each time, so a network set here shows at
 * the next read.
 */
#include "game/publisher/referrer.h"

#include "engine/prefs/plain_prefs.h"

namespace Quorvane {

std::optional<Network> networkFromNumber(int number) {
  // Relies on the numbers running without gaps: 13 gives Partner13, 14 gives none. A network added
  // at the end must move the upper bound.
  if (number < static_cast<int>(Network::Facebook) || number > static_cast<int>(Network::Partner13)) return {};
  return static_cast<Network>(number);
}

std::string_view networkName(Network network) {
  switch (network) {
    case Network::Facebook: return "facebook";
    case Network::Partner2: return "partner2";
    case Network::Partner3: return "partner3";
    case Network::Partner4: return "partner4";
    case Network::Partner5: return "partner5";
    case Network::Partner6: return "partner6";
    case Network::Partner7: return "partner7";
    case Network::Partner8: return "partner8";
    case Network::Partner9: return "partner9";
    case Network::Partner10: return "partner10";
    case Network::Partner11: return "partner11";
    case Network::Partner12: return "partner12";
    case Network::Partner13: return "partner13";
  }
  return "";
}

Referrer::Referrer(dw::PlainPrefs& prefs, std::function<void()> onReferrerReady)
    : prefs_(prefs), onReferrerReady(std::move(onReferrerReady)) {}

void Referrer::initialize() {
  // Set before the callback runs, so code called from it already sees the referrer as ready.
  isReferrerReady = true;
  if (onReferrerReady) onReferrerReady();
}

// The enum is qualified because this method's own name hides it inside the class.
std::optional<Quorvane::Network> Referrer::Network() const {
  if (!prefs_.hasKey(referrer)) return {};
  // A string or a stray number under the key (an older build, a hand edit) is no network, not a guess.
  return networkFromNumber(prefs_.getInt(referrer, 0));
}

void Referrer::setNetwork(std::optional<Quorvane::Network> network) {
  // Passing no network leaves the stored number as it was; it does not erase it.
  if (network) prefs_.setInt(referrer, static_cast<int>(*network));
}

}  // namespace Quorvane
