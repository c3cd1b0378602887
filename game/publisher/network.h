#pragma once
// The ad networks that can bring an install. The number is what the plain store keeps under
// "PREF_REFERRER", so the numbers must never move.

#include <optional>
#include <string_view>

namespace Quorvane {

/// Numbered from 1; 0 is no network. Only Facebook changes what the access report sends; the others are
/// placeholders for partners whose names nothing uses.
enum class Network : int {
  Facebook = 1,
  Partner2,
  Partner3,
  Partner4,
  Partner5,
  Partner6,
  Partner7,
  Partner8,
  Partner9,
  Partner10,
  Partner11,
  Partner12,
  Partner13,
};

/// The network of a stored number; no value for a number that names none (0, negative, past 13).
std::optional<Network> networkFromNumber(int number);

/// The lower-case name the report's "network" field carries ("facebook").
std::string_view networkName(Network network);

}  // namespace Quorvane
