#pragma once
// The advertisement manager: the one place that talks to the ad mediation SDK. It keeps one interstitial and
// one rewarded video loaded (retrying failed loads after a growing delay), shows the banner and the two
// full-screen formats when the game asks, and turns the SDK's callbacks into game actions: a closed
// interstitial restarts the stage, a paid-out rewarded video grants the offered reward. It is part of flow
// because those actions call the stage manager and the interface.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/runtime/shared_instance.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "platform/attribution/attribution.h"
#include "platform/host/listeners.h"

namespace dw::game {

class CameraStageSet;

/// Purchases are not sold yet, so the player never has the ad-free status; the banner and the paced
/// interstitial ask here so they stop once purchases exist.
class IAPManager : public dw::Component, public dw::SharedInstance<IAPManager> {
 public:
  bool GetIAPStatus() const { return false; }
  static void describe(dw::TypeBuilder<IAPManager>&) {}

 protected:
  void onCreated() override { claimInstance(); }
};

/// Whether the banner and the paced interstitial may show in `engine`: true unless its IAPManager says the
/// player paid.
bool adsAllowedByPurchases(dw::Engine& engine);

class AdsManager : public dw::Component, public dw::SharedInstance<AdsManager> {
 public:
  AdsManager();

  // Ad units and attribution tokens come from the build (DW_AD_*_UNIT, DW_ATTRIBUTION_*_TOKEN).
  std::string interstitialAdUnitId;
  std::string rewardedAdUnitId;
  std::string bannerAdUnitId;
  dw::platform::AttributionEvent adjustISEvent;
  dw::platform::AttributionEvent adjustRVEvent;
  /// Shown from an interstitial's show request until it closes or fails to display; may be null.
  dw::Ref<dw::Object> pannelLoading;

  /// Failed loads since the last successful one, per format.
  int retryAttempt_IS = 0;
  int retryAttempt_RV = 0;

  /// Seconds before retrying after `failures` failed loads in a row: 2, 4, 8, ... doubling for ever. Past
  /// the largest double the delay stays at 2^1023 s, so however many loads fail it never overflows and
  /// never fires early.
  static double retryDelaySeconds(int failures);

  void LoadInterstitialAtFirst();
  void LoadRewardedAdAtFirst();
  void LoadBannerAtFirst();
  void ShowBanner();
  void DestroyBanner();
  void InitializeBannerAds();
  void LoadInterstitial();
  void LoadRewardedAd();
  /// Shows an interstitial if one is ready; with a camera set, the water freezes while it shows (AdWater).
  void ShowInterstitial(CameraStageSet* cameraSet = nullptr);
  /// Shows a rewarded advertisement when one is ready (the star offer).
  void ShowRewardedVideo();
  /// The same for the skip offer: the stage's clear point is hidden before the advertisement shows, so
  /// the boat cannot clear the stage meanwhile.
  void ShowRewardedVideo(dw::Object& clearPoint);

  static void describe(dw::TypeBuilder<AdsManager>& t);

  // How often the game asked; the flow tests read these.
  int interstitialFirstLoads() const { return interstitialFirstLoads_; }
  int rewardedFirstLoads() const { return rewardedFirstLoads_; }
  int bannerFirstLoads() const { return bannerFirstLoads_; }
  int bannerShows() const { return bannerShows_; }
  /// Show requests of rewarded videos, whether or not one was ready.
  int rewardedShows() const { return rewardedShows_; }
  /// The clear point handed to the last skip-offer show; null when none was.
  dw::Object* lastClearPoint() const { return lastClearPoint_.get(); }

 protected:
  void onCreated() override;

 private:
  void onInitialised();
  void onInterstitialLoadFailed();
  void onInterstitialHidden();
  void onInterstitialDisplayFailed();
  void onRewardReceived();
  void releaseWater();
  void hideLoadingPanel();
  int takeOrdinal(std::string_view key);
  dw::Routine RetryInterstitial(double delay);
  dw::Routine RetryRewarded(double delay);

  int interstitialFirstLoads_ = 0;
  int rewardedFirstLoads_ = 0;
  int bannerFirstLoads_ = 0;
  int bannerShows_ = 0;
  int rewardedShows_ = 0;
  dw::Ref<dw::Object> lastClearPoint_;
  dw::platform::Subscription initialisedSub_;
  std::vector<dw::platform::Subscription> subs_;
};

/// Lets an interstitial through only when more than `interval` real seconds have passed since the last
/// full-screen ad ran its course; the stage camera asks at every stage start.
class TimeInterstitialShower : public dw::Component, public dw::SharedInstance<TimeInterstitialShower> {
 public:
  float interval = 30.0f;
  float lastShown = 0.0f;

  void CheckTimeAndShowInterstitial(CameraStageSet* cameraSet = nullptr);
  void ResetTime();
  void SetInterval(float remoteInterval) { interval = remoteInterval; }

  static void describe(dw::TypeBuilder<TimeInterstitialShower>& t);

 protected:
  void onCreated() override { claimInstance(); }
  void onFirstFrame() override { ResetTime(); }

 private:
  float now() const;
};

/// A two-button panel to try the ad paths by hand.
class AdTestScript : public dw::Component {
 public:
  void OnClickIS();
  void OnClickRV();

  static void describe(dw::TypeBuilder<AdTestScript>& t);

 protected:
  void onEnabled() override;
};

}  // namespace dw::game
