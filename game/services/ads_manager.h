#pragma once
// The advertisement manager. For now only the first-load, banner and rewarded-show calls the game flow
// and the interface make, which it counts; the mediation SDK, the loads with retry and the shows come later.

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/shared_instance.h"

class AdsManager : public dw::Component, public dw::SharedInstance<AdsManager> {
 public:
  void LoadInterstitialAtFirst() { ++interstitialFirstLoads_; }
  void LoadRewardedAdAtFirst() { ++rewardedFirstLoads_; }
  void LoadBannerAtFirst() { ++bannerFirstLoads_; }
  void ShowBanner() { ++bannerShows_; }
  /// Shows a rewarded advertisement when one is ready (the star offer).
  void ShowRewardedVideo() { ++rewardedShows_; }
  /// The same for the skip offer: the stage's clear point is hidden before the advertisement shows, so
  /// the boat cannot clear the stage meanwhile. Here it only remembers the clear point.
  void ShowRewardedVideo(dw::Object& clearPoint) {
    ++rewardedShows_;
    lastClearPoint_ = clearPoint.ref();
  }

  int interstitialFirstLoads() const { return interstitialFirstLoads_; }
  int rewardedFirstLoads() const { return rewardedFirstLoads_; }
  int bannerFirstLoads() const { return bannerFirstLoads_; }
  int bannerShows() const { return bannerShows_; }
  int rewardedShows() const { return rewardedShows_; }
  /// The clear point handed to the last skip-offer show; null when none was.
  dw::Object* lastClearPoint() const { return lastClearPoint_.get(); }

 protected:
  void onCreated() override { claimInstance(); }

 private:
  int interstitialFirstLoads_ = 0;
  int rewardedFirstLoads_ = 0;
  int bannerFirstLoads_ = 0;
  int bannerShows_ = 0;
  int rewardedShows_ = 0;
  dw::Ref<dw::Object> lastClearPoint_;
};
