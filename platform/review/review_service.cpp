/*
 * Runs the review flow in two steps: a request yields a ticket after a delay, and a launch spends
 * that ticket to put the dialog up. The launch waits in showing_ until the dialog reports its
 * closing, by a press or by the ticker's timeout, and closed() then completes it. The player's
 * answer goes to the log and the trace, not into the launch.
 */
#include "platform/review/review_service.h"

#include <algorithm>
#include <utility>
#include <nlohmann/json.hpp>

#include "engine/app/trace.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/routine_scheduler.h"
#include "platform/host/service_host.h"

namespace dw::platform {

ReviewService& ReviewService::of(Engine& engine) { return engine.extensions().get<ReviewService>(engine); }

ReviewService::ReviewService(Engine& engine) : host_(ServiceHost::of(engine)), dialog_(ScreenOverlays::of(engine)) {
  dialog_.onClosed = [this](std::optional<int> stars) { closed(stars); };
  // The tolerance lets a tick that falls a rounding error short of the deadline still count.
  // dismiss() comes back through onClosed, so a timeout completes the launch just as a press does.
  host_.addTicker([this] {
    if (dialog_.shown() && settings_.autoCloseSeconds > 0 &&
        host_.realNow() + RoutineScheduler::timeTolerance >= shownAt_ + settings_.autoCloseSeconds)
      dialog_.dismiss();
  });
}

ReviewService::~ReviewService() = default;

std::shared_ptr<ReviewFlowRequest> ReviewService::requestReviewFlow() {
  auto request = std::make_shared<ReviewFlowRequest>();
  host_.postAfter(settings_.requestSeconds, [this, request] {
    // Read when the delay ends, so changing requestFails affects requests already waiting; the
    // delay itself was fixed at the call.
    if (settings_.requestFails) {
      request->error_ = "the review service is not available (requestFails setting)";
      host_.engine().log().write("Review: the request failed: " + request->error_);
    } else {
      request->info_ = ReviewInfo{nextTicket_};
      // The ticket is listed before complete(), so whoever waits can launch at once. Tickets start
      // at 1, so a default ReviewInfo with 0 is refused.
      unused_.push_back(nextTicket_++);
    }
    request->complete();
  });
  return request;
}

std::shared_ptr<ReviewFlowLaunch> ReviewService::launchReviewFlow(const ReviewInfo& info) {
  auto launch = std::make_shared<ReviewFlowLaunch>();
  auto it = std::find(unused_.begin(), unused_.end(), info.ticket);
  std::string refusal;
  if (it == unused_.end()) refusal = "the review information was used before or is not from a request";
  else if (dialog_.shown()) refusal = "a review dialog is already up";
  if (!refusal.empty()) {
    host_.engine().log().write("Review: nothing is shown: " + refusal);
    // Posted so that the caller holds the launch before it completes.
    host_.post([launch] { launch->complete(); });
    return launch;
  }
  // Spent only once nothing can refuse the launch: a ticket turned away because a dialog was up
  // can be tried again.
  unused_.erase(it);
  showing_ = launch;
  shownAt_ = host_.realNow();
  dialog_.open();
  Trace::of(host_.engine()).record("review", {{"what", "shown"}});
  return launch;
}

void ReviewService::closed(std::optional<int> stars) {
  host_.engine().log().write(stars ? "Review: the player gave " + std::to_string(*stars) + " star(s) in the desktop dialog"
            : std::string("Review: the player chose \"Not now\""));
  Trace::of(host_.engine()).record("review", {{"what", "closed"}, {"stars", stars ? nlohmann::json(*stars) : nlohmann::json()}});
  // showing_ is emptied before completing, so a launch started in response is not overwritten.
  if (auto launch = std::exchange(showing_, nullptr)) launch->complete();
}

}  // namespace dw::platform
