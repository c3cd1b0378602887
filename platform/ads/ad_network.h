#pragma once
// The ad mediation SDK as the game uses it: key, user, consent and initialisation; a banner; interstitials
// and rewarded videos loaded, tested and shown; and their events. On desktop a local network fills loads
// after a delay, by the settings, and shows its ads as overlays above the game (platform/ads/ad_overlay.h).
//
// Every event is raised from a frame step on the main thread, never inside the call that caused it: an
// answer to a call made during a frame arrives at the earliest in the next pump pass (the Input phase).

#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ads/ad_banner.h"
#include "platform/ads/ad_overlay.h"
#include "platform/ads/ad_types.h"
#include "platform/host/listeners.h"
#include "platform/host/service_host.h"

namespace dw::platform {

/// Events of one full-screen format; the argument is the ad unit.
struct FullScreenAdEvents {
  Listeners<const std::string&> loaded;
  Listeners<const std::string&, AdError> loadFailed;
  Listeners<const std::string&, AdError> displayFailed;
  Listeners<const std::string&> displayed;
  Listeners<const std::string&> clicked;
  /// The ad left the screen (closed by the player or, for a rewarded video, after its reward).
  Listeners<const std::string&> hidden;
};

/// Events of rewarded videos: those of a full-screen format, and the payout.
struct RewardedAdEvents : FullScreenAdEvents {
  /// The video ran to its end; raised just before its hidden event.
  Listeners<const std::string&, const AdReward&> rewardReceived;
};

/// The engine's ad network, made on first use.
class AdNetwork : public Extension {
 public:
  static AdNetwork& of(Engine& engine);
  explicit AdNetwork(Engine& engine);
  ~AdNetwork() override;

  /// The desktop network's behaviour; see AdNetworkSettings.
  AdNetworkSettings& settings() { return settings_; }

  // Start-up.

  /// Sets the key the network knows the app by (builtInAdSdkKey()). Only whether it is well formed is
  /// kept; the key itself is neither kept, logged nor traced.
  void setSdkKey(std::string_view key);
  /// Sets the user identifier the network reports views under.
  void setUserId(std::string id) { userId_ = std::move(id); }
  const std::string& userId() const { return userId_; }
  /// Starts the SDK; `initialised` is raised settings().initialiseSeconds later. Refused with one log
  /// line without a well-formed key. A second call while starting or started does nothing.
  void initialise();
  /// True once `initialised` has been raised.
  bool isInitialised() const { return initialised_; }
  /// Raised once, when the SDK has started.
  Listeners<> initialised;
  /// Whether the user agreed to personalised ads; false until set.
  void setHasUserConsent(bool consent) { consent_ = consent; }
  bool hasUserConsent() const { return consent_; }

  // Banner. It loads on its own once created, shows when filled and asked to, and asks again
  // settings().bannerRetrySeconds after a load that did not fill.

  void createBanner(const std::string& unit, BannerPosition position);
  void showBanner(const std::string& unit);
  void hideBanner(const std::string& unit);
  /// True while the banner of `unit` is on screen.
  bool bannerShowing(const std::string& unit) const;

  // Interstitials and rewarded videos. A load answers `loaded` or `loadFailed` after the latency; a load
  // while one is under way, or while an ad is ready, does nothing. A show uses the loaded ad up; without
  // one (or over another full-screen ad, or with the displayFailure setting) it answers `displayFailed`.

  void loadInterstitial(const std::string& unit) { load(AdFormat::Interstitial, unit); }
  bool isInterstitialReady(const std::string& unit) const { return ready(AdFormat::Interstitial, unit); }
  void showInterstitial(const std::string& unit) { show(AdFormat::Interstitial, unit); }
  FullScreenAdEvents interstitialEvents;

  void loadRewarded(const std::string& unit) { load(AdFormat::Rewarded, unit); }
  bool isRewardedReady(const std::string& unit) const { return ready(AdFormat::Rewarded, unit); }
  void showRewarded(const std::string& unit) { show(AdFormat::Rewarded, unit); }
  RewardedAdEvents rewardedEvents;

  /// The full-screen ad on screen: its countdown, its close button, whether it blocks the pointer.
  const AdOverlay& overlay() const { return overlay_; }
  /// The banners and their strips.
  const AdBanners& banners() const { return banners_; }

  /// True for an ad unit identifier of the form the network issues: 16 lower-case hexadecimal digits.
  static bool isWellFormedUnit(std::string_view unit);

 private:
  struct Unit {
    bool loading = false;
    bool ready = false;
  };
  using UnitKey = std::pair<AdFormat, std::string>;

  void load(AdFormat format, const std::string& unit);
  bool ready(AdFormat format, const std::string& unit) const;
  void show(AdFormat format, const std::string& unit);
  void loadBanner(const std::string& unit, double after);
  bool fills();
  FullScreenAdEvents& eventsOf(AdFormat format);
  void onClosed(AdFormat format, const std::string& unit, AdCloseReason reason);
  void trace(AdFormat format, const std::string& unit, std::string_view what, int code = 0);

  Engine& engine_;
  ServiceHost& host_;
  AdNetworkSettings settings_;
  AdOverlay overlay_;
  AdBanners banners_;
  std::map<UnitKey, Unit> units_;
  std::string userId_;
  bool keyWellFormed_ = false;
  bool starting_ = false, initialised_ = false, consent_ = false;
  std::mt19937 rng_;
  std::uint32_t seededWith_;
};

}  // namespace dw::platform
