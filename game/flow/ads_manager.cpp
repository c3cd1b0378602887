/*
 * Connects the game to the ad network: loads and shows the interstitial, rewarded video and
 * banner, and reacts to the network's events. onCreated subscribes to the initialised event, and
 * onInitialised then hooks up the events of both full-screen formats, which reload ads, schedule
 * retries or call into the stage, interface and reporting classes. TimeInterstitialShower stands
 * in front of ShowInterstitial and measures from a time that the close and reward handlers reset,
 * so either outcome restarts the wait. AdTestScript drives the same paths from two buttons.
 */
#include "game/flow/ads_manager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <sstream>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scenefile/type_builder.h"
#include "game/flow/saved_keys.h"
#include "game/flow/stage_manager.h"
#include "game/flow/ui_manager.h"
#include "game/publisher/velloch.h"
#include "game/services/ad_water.h"
#include "game/services/facebook_manager.h"
#include "game/services/game_stores.h"
#include "platform/ads/ad_network.h"
#include "platform/ads/ad_sdk_key.h"

namespace dw::game {

#ifndef DW_AD_INTERSTITIAL_UNIT
// A value the build defines beforehand wins; this one applies only when there is none. The four
// macros below work the same way.
#define DW_AD_INTERSTITIAL_UNIT "0000000000000001"
#endif
#ifndef DW_AD_REWARDED_UNIT
#define DW_AD_REWARDED_UNIT "0000000000000002"
#endif
#ifndef DW_AD_BANNER_UNIT
#define DW_AD_BANNER_UNIT "0000000000000003"
#endif
#ifndef DW_ATTRIBUTION_IS_TOKEN
#define DW_ATTRIBUTION_IS_TOKEN "is0001"
#endif
#ifndef DW_ATTRIBUTION_RV_TOKEN
#define DW_ATTRIBUTION_RV_TOKEN "rv0001"
#endif

// A missing IAPManager counts as not paid. ShowInterstitial and the rewarded videos do not ask
// here, so a caller that bypasses the pacing check also bypasses this one.
bool adsAllowedByPurchases(dw::Engine& engine) {
  IAPManager* iap = IAPManager::instance(engine);
  return !iap || !iap->GetIAPStatus();
}

AdsManager::AdsManager()
    : interstitialAdUnitId(DW_AD_INTERSTITIAL_UNIT),
      rewardedAdUnitId(DW_AD_REWARDED_UNIT),
      bannerAdUnitId(DW_AD_BANNER_UNIT),
      adjustISEvent(DW_ATTRIBUTION_IS_TOKEN),
      adjustRVEvent(DW_ATTRIBUTION_RV_TOKEN) {}

void AdsManager::describe(dw::TypeBuilder<AdsManager>& t) { t.field("pannelLoading", &AdsManager::pannelLoading); }

double AdsManager::retryDelaySeconds(int failures) {
  // Counted in floating seconds: 2^n is exact up to the largest power a double holds.
  const int exponent = std::clamp(failures, 1, std::numeric_limits<double>::max_exponent - 1);
  // A count of 0 or less is raised to 1 and gives 2 s; a count of 3 gives 8 s. max_exponent is
  // 1024 for a double, so the exponent stops at 1023, because 2^1024 would come out as infinity.
  return std::ldexp(1.0, exponent);
}

void AdsManager::onCreated() {
  auto& ads = dw::platform::AdNetwork::of(engine());
  // Subscribed before initialise(), so the event is caught even if it is raised during that call.
  // The key and the user id are also set before it.
  initialisedSub_ = ads.initialised.add([this] { onInitialised(); });
  ads.setSdkKey(dw::platform::builtInAdSdkKey());
  ads.setUserId(Quorvane::Velloch::CustomUserID(engine()));
  ads.initialise();
  claimInstance();
}

void AdsManager::onInitialised() {
  auto& ads = dw::platform::AdNetwork::of(engine());
  ads.setHasUserConsent(true);
  // Emptied first, so a repeated initialised event leaves one set of subscriptions in the list
  // instead of adding a second.
  subs_.clear();
  auto& is = ads.interstitialEvents;
  // A successful load ends the run of failures, so the next failure waits 2 s again.
  subs_.push_back(is.loaded.add([this](const std::string&) { retryAttempt_IS = 0; }));
  subs_.push_back(is.loadFailed.add([this](const std::string&, dw::platform::AdError) { onInterstitialLoadFailed(); }));
  subs_.push_back(is.displayFailed.add([this](const std::string&, dw::platform::AdError) { onInterstitialDisplayFailed(); }));
  subs_.push_back(is.hidden.add([this](const std::string&) { onInterstitialHidden(); }));
  auto& rv = ads.rewardedEvents;
  subs_.push_back(rv.loaded.add([this](const std::string&) { retryAttempt_RV = 0; }));
  subs_.push_back(rv.loadFailed.add([this](const std::string&, dw::platform::AdError) {
    // Counted before the delay is worked out: the first failure waits 2 s, the second 4 s. The
    // count stops at INT_MAX because a signed overflow is undefined behaviour.
    if (retryAttempt_RV < INT_MAX) ++retryAttempt_RV;
    startRoutine(&AdsManager::RetryRewarded, retryDelaySeconds(retryAttempt_RV));
  }));
  subs_.push_back(rv.displayFailed.add([this](const std::string&, dw::platform::AdError) { LoadRewardedAd(); }));
  // Closing the video only loads the next one. The pacing time is reset in onRewardReceived, so a
  // video closed without a reward does not postpone the next interstitial.
  subs_.push_back(rv.hidden.add([this](const std::string&) { LoadRewardedAd(); }));
  subs_.push_back(rv.rewardReceived.add([this](const std::string&, const dw::platform::AdReward&) { onRewardReceived(); }));
}

void AdsManager::LoadInterstitialAtFirst() {
  ++interstitialFirstLoads_;
  LoadInterstitial();
}

void AdsManager::LoadRewardedAdAtFirst() {
  ++rewardedFirstLoads_;
  LoadRewardedAd();
}

void AdsManager::LoadBannerAtFirst() {
  ++bannerFirstLoads_;
  InitializeBannerAds();
}

void AdsManager::InitializeBannerAds() {
  dw::platform::AdNetwork::of(engine()).createBanner(bannerAdUnitId, dw::platform::BannerPosition::BottomCentre);
}

void AdsManager::ShowBanner() {
  // Counts the request even when a purchase then keeps the banner off.
  ++bannerShows_;
  if (adsAllowedByPurchases(engine())) dw::platform::AdNetwork::of(engine()).showBanner(bannerAdUnitId);
}

// Only hides the banner; nothing here removes what InitializeBannerAds created.
void AdsManager::DestroyBanner() { dw::platform::AdNetwork::of(engine()).hideBanner(bannerAdUnitId); }

void AdsManager::LoadInterstitial() { dw::platform::AdNetwork::of(engine()).loadInterstitial(interstitialAdUnitId); }

void AdsManager::LoadRewardedAd() { dw::platform::AdNetwork::of(engine()).loadRewarded(rewardedAdUnitId); }

// Waits in real time, so a paused game does not hold up the retry.
dw::Routine AdsManager::RetryInterstitial(double delay) {
  co_await dw::waitRealSeconds(delay);
  LoadInterstitial();
}

dw::Routine AdsManager::RetryRewarded(double delay) {
  co_await dw::waitRealSeconds(delay);
  LoadRewardedAd();
}

void AdsManager::onInterstitialLoadFailed() {
  if (retryAttempt_IS < INT_MAX) ++retryAttempt_IS;
  startRoutine(&AdsManager::RetryInterstitial, retryDelaySeconds(retryAttempt_IS));
}

void AdsManager::ShowInterstitial(CameraStageSet* cameraSet) {
  auto& ads = dw::platform::AdNetwork::of(engine());
  // Must come before the water and the panel are touched: without a show there is no close or
  // display failure, and those are the events that undo both.
  if (!ads.isInterstitialReady(interstitialAdUnitId)) return;
  // The water freezes a few seconds into the ad, so nothing flows away behind it.
  if (cameraSet) AdWater::of(engine()).stop.raise(*cameraSet);
  // Raised before the show request, so a display failure reported during that call still finds the
  // panel up and takes it down.
  if (dw::Object* panel = pannelLoading.get()) panel->setActive(true);
  ads.showInterstitial(interstitialAdUnitId);
}

void AdsManager::ShowRewardedVideo() {
  ++rewardedShows_;
  auto& ads = dw::platform::AdNetwork::of(engine());
  if (!ads.isRewardedReady(rewardedAdUnitId)) return;
  ads.showRewarded(rewardedAdUnitId);
}

void AdsManager::ShowRewardedVideo(dw::Object& clearPoint) {
  ++rewardedShows_;
  lastClearPoint_ = clearPoint.ref();
  auto& ads = dw::platform::AdNetwork::of(engine());
  // With no video ready the clear point stays active, though the request is already counted and
  // the point remembered.
  if (!ads.isRewardedReady(rewardedAdUnitId)) return;
  clearPoint.setActive(false);
  ads.showRewarded(rewardedAdUnitId);
}

void AdsManager::hideLoadingPanel() {
  if (dw::Object* panel = pannelLoading.get()) panel->setActive(false);
}

void AdsManager::releaseWater() { AdWater::of(engine()).release.raise(); }

// Written, not saved: like every write but the clear's and the quit's, it waits for the next of those.
int AdsManager::takeOrdinal(std::string_view key) {
  dw::ScrambledPrefs* store = GameStores::of(engine()).scrambled();
  // Without a store every call returns 1. With one, an absent key reads as 1: the first call
  // returns 1 and stores 2, the second returns 2 and stores 3.
  if (!store) return 1;
  const int n = store->getInt(key, 1);
  store->setInt(key, n + 1);
  return n;
}

void AdsManager::onInterstitialHidden() {
  hideLoadingPanel();
  // The interval runs from the moment the ad closes, not from when it was requested.
  if (TimeInterstitialShower* pacing = TimeInterstitialShower::instance(engine())) pacing->ResetTime();
  LoadInterstitial();
  releaseWater();
  StageManager* stages = StageManager::instance(engine());
  if (stages) {
    // The flag stays up through the reset and the Facebook report and is lowered only afterwards,
    // so code reached from either can see that an interstitial caused it.
    stages->isIsStage = true;
    stages->OnResetBtn();
  }
  const int n = takeOrdinal(saved_keys::AdsIsCount);
  // The level is read after OnResetBtn has run, so the report carries whatever level the reset
  // left; without a stage manager it is 1.
  if (FacebookManager* facebook = FacebookManager::instance(engine())) facebook->Ads_IS(stages ? stages->facebookStageLevel : 1, n);
  if (stages) stages->isIsStage = false;
  dw::platform::Attribution::of(engine()).trackEvent(adjustISEvent);
}

// Undoes what ShowInterstitial set up and loads another ad, but neither resets the stage nor
// touches the pacing time, so the next check may try again at once.
void AdsManager::onInterstitialDisplayFailed() {
  hideLoadingPanel();
  LoadInterstitial();
  releaseWater();
}

void AdsManager::onRewardReceived() {
  if (TimeInterstitialShower* pacing = TimeInterstitialShower::instance(engine())) pacing->ResetTime();
  StageManager* stages = StageManager::instance(engine());
  const int n = takeOrdinal(saved_keys::AdsRvCount);
  if (FacebookManager* facebook = FacebookManager::instance(engine())) facebook->Ads_RV(stages ? stages->facebookStageLevel : 1, n);
  if (UIManager* ui = UIManager::instance(engine())) {
    // rewardCheckPoint tells which offer the video was for: 0 grants the star, 1 the skip. Any
    // other value grants nothing, yet the ad is still counted and reported.
    if (ui->rewardCheckPoint == 0) ui->RewardStarRV();
    else if (ui->rewardCheckPoint == 1) ui->RewardSkipRV();
  }
  dw::platform::Attribution::of(engine()).trackEvent(adjustRVEvent);
}

// --- pacing -------------------------------------------------------------------------------------------

void TimeInterstitialShower::describe(dw::TypeBuilder<TimeInterstitialShower>& t) {
  t.field("interval", &TimeInterstitialShower::interval);
}

float TimeInterstitialShower::now() const { return static_cast<float>(time().realTime()); }

void TimeInterstitialShower::ResetTime() { lastShown = now(); }

void TimeInterstitialShower::CheckTimeAndShowInterstitial(CameraStageSet* cameraSet) {
  // The comparison is strict: with an interval of 30, an elapsed time of exactly 30 s is refused
  // and 30.5 s passes. lastShown is not changed here, so if no ad was ready the next call passes
  // the time check again.
  const float elapsed = now() - lastShown;
  if (!(interval < elapsed) || !adsAllowedByPurchases(engine())) return;
  if (AdsManager* ads = AdsManager::instance(engine())) ads->ShowInterstitial(cameraSet);
  std::ostringstream line;
  // Logged whenever the checks pass, whether or not an ad was shown.
  line << "====Interval  " << (now() - lastShown);
  log().write(line.str());
}

// --- test panel -----------------------------------------------------------------------------------------

void AdTestScript::describe(dw::TypeBuilder<AdTestScript>& t) {
  t.handler("OnClickIS", &AdTestScript::OnClickIS);
  t.handler("OnClickRV", &AdTestScript::OnClickRV);
}

void AdTestScript::onEnabled() {
  AdsManager* ads = AdsManager::instance(engine());
  if (!ads) return;
  // The banner has to be created before ShowBanner asks for it. Both full-screen formats start
  // loading now so that the buttons have something to show.
  ads->InitializeBannerAds();
  ads->LoadInterstitial();
  ads->LoadRewardedAd();
  ads->ShowBanner();
}

void AdTestScript::OnClickIS() {
  // Goes through the pacing, so a click within the interval does nothing, while the rewarded
  // button has no such wait. No camera set is passed, so the water is not frozen.
  if (TimeInterstitialShower* pacing = TimeInterstitialShower::instance(engine())) pacing->CheckTimeAndShowInterstitial();
}

void AdTestScript::OnClickRV() {
  if (AdsManager* ads = AdsManager::instance(engine())) ads->ShowRewardedVideo();
}

}  // namespace dw::game
