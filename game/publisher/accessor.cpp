#include "game/publisher/accessor.h"

#include "engine/core/log.h"
#include "engine/prefs/plain_prefs.h"
#include "engine/runtime/engine.h"
#include "engine/scene/routine_scheduler.h"
#include "game/publisher/identifier.h"
#include "game/publisher/referrer.h"
#include "platform/device/device.h"
#include "platform/report/access_report.h"
#include "platform/web/web_client.h"

namespace Quorvane {
namespace {

constexpr double retryDelaySeconds = 1.0;

}  // namespace

Accessor::Accessor(dw::Engine& engine, dw::PlainPrefs& prefs, Identifier& identifier, const Referrer& referrer,
                   std::string reportUrl, bool posts)
    : RETRY_THRESHOLD(dw::accessReportRetries(dw::Device::of(engine).platform())),
      url(reportUrl.empty() ? dw::accessReportUrl(dw::Device::of(engine).platform()) : std::move(reportUrl)),
      posts(posts),
      engine_(engine),
      prefs_(prefs),
      identifier_(identifier),
      referrer_(referrer) {
  // The client first, so its step (which finishes posts) runs before the repeat timer in each frame.
  dw::WebClient::of(engine_);
  // The repeat waits on the engine's real time, so it resumes on the main thread and a paused game
  // (time scale 0) still reports.
  engine_.addSystem(dw::FramePhase::Input, [self = dw::Ref<Accessor>(this, life_)] {
    if (Accessor* a = self.get()) a->step();
  });
}

Accessor::~Accessor() {
  life_->alive = false;
  if (request_) request_->cancel();
}

void Accessor::Access() {
  // A second ready signal while a report is still being posted must not start a second chain beside it.
  if (IsReporting()) return;
  if (!DidAccessToday()) CreateFormAndPost();
}

bool Accessor::DidAccessToday() {
  const std::string last = prefs_.getString(lastAccess, "new");
  isInstall = last == "new";
  return dw::Device::of(engine_).utcDateText() == last;
}

void Accessor::CreateFormAndPost() {
  dw::Device& device = dw::Device::of(engine_);
  form = dw::WebForm();
  form.add("cc", CountryCode());
  form.add("platform", Platform());
  form.add("package_name", device.appId());
  form.add("cuid", identifier_.CustomUser());
  form.add("idfv", device.uniqueId());
  form.add("access_type", isInstall ? "install" : "access");
  if (identifier_.TrackingEnabled()) form.add("idfa", identifier_.ForAdvertising());
  if (referrer_.Network() == Network::Facebook) {
    form.add("network", std::string(networkName(Network::Facebook)));
    form.add("deeplink_content", referrer_.ReferrerContent());
  }
  PostAccess();
}

void Accessor::PostAccess() {
  if (!posts) return;
  request_ = dw::WebClient::of(engine_).post(url, form, dw::Ref<Accessor>(this, life_), &Accessor::onWebRequestComplete);
}

void Accessor::onWebRequestComplete(const dw::WebRequest& asyncOp) {
  request_.reset();
  if (!asyncOp.networkError() && !asyncOp.errorStatus()) {
    engine_.log().write("[VELLOCH] SUCCESSFUL: " + std::to_string(asyncOp.statusCode()));
    prefs_.setString(lastAccess, dw::Device::of(engine_).utcDateText());
    // Saved at once: a kill before the game's next save would otherwise report the same day twice.
    prefs_.save();
    return;
  }
  if (retryCount < RETRY_THRESHOLD) {
    ++retryCount;
    engine_.log().write("[VELLOCH] ERROR: " + std::to_string(asyncOp.statusCode()));
    retryAt_ = engine_.clock().realTime() + retryDelaySeconds;
  }
}

void Accessor::step() {
  if (!retryAt_ || engine_.clock().realTime() + dw::RoutineScheduler::timeTolerance < *retryAt_) return;
  retryAt_.reset();
  PostAccess();
}

std::string Accessor::CountryCode() const { return dw::Device::of(engine_).regionCode(); }

std::string Accessor::Platform() const {
  return std::string(dw::accessReportPlatformName(dw::Device::of(engine_).platform()));
}

}  // namespace Quorvane
