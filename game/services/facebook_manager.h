#pragma once
// Starts the social network's SDK, reports app activations to it, and logs the game's app events, each
// with the player's retention day.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/runtime/shared_instance.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "game/services/retention.h"
#include "platform/analytics/analytics_sink.h"

namespace dw::platform {
class SocialNetwork;
}

namespace dw::game {

/// The game's app events: "try", "clear", "launch", "Ads_IS" and "Ads_RV", each with a value to sum of 1
/// and integer parameters, "retention" first.
///
/// Events logged before the SDK has finished initialising (the very first start logs "clear" while the
/// game manager is being created) wait here, at most `maxWaiting` of them, and go out in order once an
/// initialisation succeeds, so they are not dropped by an SDK that is not ready yet.
class FacebookManager : public dw::Component, public dw::SharedInstance<FacebookManager> {
 public:
  /// The retention-day component whose day every event reports (scene field "Retention").
  dw::Ref<dw::game::Retention> Retention;

  static constexpr std::size_t maxWaiting = 64;

  void TryStage(int stageNum);
  void ClearStage(int stageNum);
  void Launch();
  void Ads_IS(int stageNum, int IS_totalCount);
  void Ads_RV(int stageNum, int RV_totalCount);

  /// The init-complete handler of the first initialisation.
  void InitCallback();

  /// Events waiting for the SDK.
  std::size_t waitingEvents() const { return waiting_.size(); }

  static void describe(dw::TypeBuilder<FacebookManager>& t);

 protected:
  void onCreated() override;
  void onPaused() override;
  void onResumed() override;

 private:
  struct Event {
    std::string name;
    dw::platform::AppEventParameters parameters;
  };
  int retentionDay();
  void logEvent(std::string name, dw::platform::AppEventParameters parameters);
  void sendWaiting();
  dw::platform::SocialNetwork& social();

  std::function<void()> resumeInitHandler_;  // made once, reused by every resume
  std::deque<Event> waiting_;
  bool toldNoRetention_ = false;
  bool toldQueueFull_ = false;
};

}  // namespace dw::game
