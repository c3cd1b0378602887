#pragma once
// The advertisement manager. For now only the first-load and banner calls the game flow makes, which
// it counts; the mediation SDK, the loads with retry and the shows come later.

#include "engine/scene/component.h"
#include "engine/scene/shared_instance.h"

class AdsManager : public dw::Component, public dw::SharedInstance<AdsManager> {
 public:
  void LoadInterstitialAtFirst() { ++interstitialFirstLoads_; }
  void LoadRewardedAdAtFirst() { ++rewardedFirstLoads_; }
  void LoadBannerAtFirst() { ++bannerFirstLoads_; }
  void ShowBanner() { ++bannerShows_; }

  int interstitialFirstLoads() const { return interstitialFirstLoads_; }
  int rewardedFirstLoads() const { return rewardedFirstLoads_; }
  int bannerFirstLoads() const { return bannerFirstLoads_; }
  int bannerShows() const { return bannerShows_; }

 protected:
  void onCreated() override { claimInstance(); }

 private:
  int interstitialFirstLoads_ = 0;
  int rewardedFirstLoads_ = 0;
  int bannerFirstLoads_ = 0;
  int bannerShows_ = 0;
};
