#pragma once
// The words of the ad mediation stand-in: formats, error codes, rewards, and the desktop network's settings.

#include <cstdint>
#include <string>
#include <string_view>

namespace dw::platform {

enum class AdFormat { Banner, Interstitial, Rewarded };

/// "banner", "interstitial", "rewarded": how traces and logs name a format.
std::string_view adFormatName(AdFormat format);

/// Why a load or a display failed; the number is what events carry.
enum class AdError : int {
  NoFill = 204,           ///< the network had no ad to give (by the fill rate)
  InvalidAdUnit = 400,    ///< the unit identifier is not 16 lower-case hexadecimal digits
  InvalidSdkKey = 401,    ///< no SDK key, or one of the wrong form, was set before the load
  NotReady = 1001,        ///< show asked for a unit with no ad loaded
  AlreadyShowing = 1002,  ///< show asked while another full-screen ad is on screen
  DisplayFailed = 1003,   ///< the ad was loaded but could not be shown (the displayFailure setting)
};

/// What a rewarded video pays out; the game's own reward is its business, not the network's.
struct AdReward {
  std::string label;
  int amount = 0;
  friend bool operator==(const AdReward&, const AdReward&) = default;
};

/// Where a banner sits: the middle of the bottom (or top) edge.
enum class BannerPosition { BottomCentre, TopCentre };

/// How the desktop's ad network behaves; change them at any time, later requests follow.
struct AdNetworkSettings {
  /// Share of loads (and banner loads) that fill, 0..1, drawn when a load answers; the draws come
  /// from `seed`, so runs repeat.
  double fillRate = 1.0;
  /// Real seconds from a load request to its loaded or load-failed answer.
  double latencySeconds = 1.5;
  /// Real seconds from initialise() to the initialised event.
  double initialiseSeconds = 0.5;
  /// When set, every show of a loaded ad fails to display (the ad is used up, as on the phone).
  bool displayFailure = false;
  /// Real seconds before an interstitial's close button appears.
  double interstitialCloseAfterSeconds = 3.0;
  /// Real seconds a rewarded video runs; it pays and closes when they have run.
  double rewardedSeconds = 5.0;
  /// What a watched rewarded video pays.
  std::string rewardLabel = "reward";
  int rewardAmount = 1;
  /// Real seconds after which an interstitial closes itself as if its close button was pressed; 0 waits
  /// for the player. Scripted runs, which cannot press the overlay, set it so they never stall.
  double interstitialAutoCloseSeconds = 0;
  /// Real seconds before a banner that did not fill asks again.
  double bannerRetrySeconds = 10.0;
  /// Seed of the fill draws.
  std::uint32_t seed = 1;
};

}  // namespace dw::platform
