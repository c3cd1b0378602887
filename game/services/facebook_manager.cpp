/*
 * Brings up the social network SDK and passes game events to it without losing their order.
 * Creation and every resume either report an activation or, while the SDK is not up, ask it to
 * initialise. The event methods all go through logEvent, which sends at once or queues in
 * waiting_. The queue is emptied by sendWaiting, reached from both initialisation handlers and
 * from logEvent itself.
 */
#include "game/services/facebook_manager.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scenefile/type_builder.h"
#include "platform/social/social_network.h"

namespace dw::game {

void FacebookManager::describe(dw::TypeBuilder<FacebookManager>& t) {
  t.field("Retention", &FacebookManager::Retention);
}

dw::platform::SocialNetwork& FacebookManager::social() { return dw::platform::SocialNetwork::of(engine()); }

void FacebookManager::onCreated() {
  dw::platform::SocialNetwork& sdk = social();
  if (sdk.isInitialised()) {
    // The SDK can already be up from an earlier scene. There is nothing to flush, as waiting_
    // belongs to this new component and starts empty.
    sdk.activateApp();
  } else {
    // The handlers may outlive this component (a scene change before the SDK answers): they hold a Ref.
    // The visibility handler only needs the engine, which outlives the SDK's extension.
    dw::Ref<FacebookManager> self = ref<FacebookManager>();
    dw::Engine* eng = &engine();
    // The second handler stops game time while the game is hidden; on return it sets the scale to
    // 1.0, whatever it was before.
    sdk.initialise(
        [self] {
          if (FacebookManager* m = self.get()) m->InitCallback();
        },
        [eng](bool gameShown) { eng->clock().setTimeScale(gameShown ? 1.0 : 0.0); });
  }
  claimInstance();
}

void FacebookManager::InitCallback() {
  dw::platform::SocialNetwork& sdk = social();
  if (sdk.isInitialised()) {
    sdk.activateApp();
    sendWaiting();
  } else {
    // Queued events stay in waiting_, and the next resume tries the initialisation again.
    log().write("Failed to Initialize the Facebook SDK");
  }
}

void FacebookManager::onPaused() {}

void FacebookManager::onResumed() {
  dw::platform::SocialNetwork& sdk = social();
  if (sdk.isInitialised()) {
    sdk.activateApp();
    return;
  }
  if (!resumeInitHandler_) {
    dw::Ref<FacebookManager> self = ref<FacebookManager>();
    resumeInitHandler_ = [self] {
      FacebookManager* m = self.get();
      if (!m || !m->social().isInitialised()) return;  // an activation would only be dropped
      m->social().activateApp();
      m->sendWaiting();
    };
  }
  sdk.initialise(resumeInitHandler_);
}

int FacebookManager::retentionDay() {
  if (dw::game::Retention* r = Retention.get()) return r->Day();
  // Without the component the day is unknown; -1 keeps such events apart from real day-0 players.
  if (!toldNoRetention_) {
    toldNoRetention_ = true;
    log().write("FacebookManager has no Retention: app events carry retention -1");
  }
  return -1;
}

void FacebookManager::TryStage(int stageNum) { logEvent("try", {{"retention", retentionDay()}, {"stage", stageNum}}); }

void FacebookManager::ClearStage(int stageNum) {
  logEvent("clear", {{"retention", retentionDay()}, {"stage", stageNum}});
}

void FacebookManager::Launch() { logEvent("launch", {{"retention", retentionDay()}}); }

void FacebookManager::Ads_IS(int stageNum, int IS_totalCount) {
  logEvent("Ads_IS", {{"retention", retentionDay()}, {"stage", stageNum}, {"IS_totalCount", IS_totalCount}});
}

void FacebookManager::Ads_RV(int stageNum, int RV_totalCount) {
  logEvent("Ads_RV", {{"retention", retentionDay()}, {"stage", stageNum}, {"RV_totalCount", RV_totalCount}});
}

void FacebookManager::logEvent(std::string name, dw::platform::AppEventParameters parameters) {
  dw::platform::SocialNetwork& sdk = social();
  // Sending directly is allowed only with an empty queue; otherwise this event would overtake
  // older ones.
  if (sdk.isInitialised() && waiting_.empty()) {
    sdk.logAppEvent(name, 1.0, parameters);
    return;
  }
  // With 64 events waiting, the 65th pushes out the oldest, so the size stays at 64. The log line
  // is written once per component.
  if (waiting_.size() == maxWaiting) {
    if (!toldQueueFull_) {
      toldQueueFull_ = true;
      log().write("App events wait for the social network SDK: the oldest are dropped beyond " +
              std::to_string(maxWaiting));
    }
    waiting_.pop_front();
  }
  waiting_.push_back(Event{std::move(name), std::move(parameters)});
  // Reached with the SDK up when older events were still queued: the new one joins the end and all
  // go out in order.
  if (sdk.isInitialised()) sendWaiting();
}

void FacebookManager::sendWaiting() {
  dw::platform::SocialNetwork& sdk = social();
  // Readiness is checked again before each event, so the rest stay queued if the SDK stops being
  // initialised.
  while (!waiting_.empty() && sdk.isInitialised()) {
    Event e = std::move(waiting_.front());
    waiting_.pop_front();
    sdk.logAppEvent(e.name, 1.0, e.parameters);
  }
}

}  // namespace dw::game
