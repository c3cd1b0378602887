/*
 * Simulates an ad network: delays come from the settings, and a random draw against the fill rate
 * decides whether an ad loads. A full-screen ad goes from load to ready to show; the overlay then
 * runs it and reports back through onClosed, which posts the reward and the hidden event. Banners
 * take a separate path through AdBanners and retry until filled. Answers and events are handed to
 * the service host, and shows, clicks and closes are also written to the trace.
 */
#include "platform/ads/ad_network.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/app/trace.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "platform/ads/ad_sdk_key.h"

namespace dw::platform {

AdNetwork& AdNetwork::of(Engine& engine) { return engine.extensions().get<AdNetwork>(engine); }

AdNetwork::AdNetwork(Engine& engine)
    : engine_(engine),
      host_(ServiceHost::of(engine)),
      overlay_(engine.clock(), settings_, ScreenOverlays::of(engine)),
      banners_(ScreenOverlays::of(engine)),
      rng_(settings_.seed),
      seededWith_(settings_.seed) {
  overlay_.onClosed = [this](AdFormat f, const std::string& unit, AdCloseReason why) { onClosed(f, unit, why); };
  overlay_.onClicked = [this](AdFormat f, const std::string& unit) {
    trace(f, unit, "clicked");
    host_.post([this, f, unit] { eventsOf(f).clicked.raise(unit); });
  };
  // A banner click is only traced; unlike a full-screen ad's click, it raises no event.
  banners_.onClicked = [this](const std::string& unit) { trace(AdFormat::Banner, unit, "clicked"); };
  host_.addTicker([this] { overlay_.tick(); });
}

AdNetwork::~AdNetwork() = default;

bool AdNetwork::isWellFormedUnit(std::string_view unit) {
  // Capitals are refused: sixteen characters with a single 'A' among them fail.
  return unit.size() == 16 &&
         std::all_of(unit.begin(), unit.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void AdNetwork::setSdkKey(std::string_view key) {
  keyWellFormed_ = isWellFormedAdSdkKey(key);
  // Never the key, not even a part of it: logs end up in bug reports.
  if (!keyWellFormed_) engine_.log().write("Ads: the SDK key set is not of the expected form (86 letters, digits, '-' or '_')");
}

void AdNetwork::initialise() {
  // A repeated call while starting or afterwards does nothing, so the event is raised once. A
  // refusal below sets neither flag, so the call can be made again after a proper key is set.
  if (starting_ || initialised_) return;
  if (!keyWellFormed_) {
    engine_.log().write("Ads: initialisation refused: no well-formed SDK key was set");
    return;
  }
  starting_ = true;
  host_.postAfter(settings_.initialiseSeconds, [this] {
    // Both flags change before the event, so a handler already finds the network initialised.
    initialised_ = true;
    starting_ = false;
    initialised.raise();
  });
}

FullScreenAdEvents& AdNetwork::eventsOf(AdFormat format) {
  // Every format other than Rewarded gets the interstitial events.
  return format == AdFormat::Rewarded ? rewardedEvents : interstitialEvents;
}

bool AdNetwork::fills() {
  // Reseeds only when the setting has changed; otherwise the sequence runs on. Banners and
  // full-screen ads draw from the same sequence, so the order of their answers affects which of
  // them fill.
  if (settings_.seed != seededWith_) {
    rng_.seed(settings_.seed);
    seededWith_ = settings_.seed;
  }
  // The draw runs from 0 up to but not including 1, so a fillRate of 1 fills every time and 0
  // never does.
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < settings_.fillRate;
}

void AdNetwork::load(AdFormat format, const std::string& unit) {
  Unit& u = units_[{format, unit}];
  // A load while one is under way or an ad is waiting is dropped without an event of its own.
  if (u.loading || u.ready) return;
  AdError refusal{};
  bool refused = false;
  if (!keyWellFormed_) {
    refusal = AdError::InvalidSdkKey;
    refused = true;
  } else if (!isWellFormedUnit(unit)) {
    engine_.log().write("Ads: " + std::string(adFormatName(format)) + " unit \"" + unit +
        "\" is not an ad unit identifier (16 lower-case hexadecimal digits)");
    refusal = AdError::InvalidAdUnit;
    refused = true;
  }
  u.loading = true;
  // Whether it fills is the network's answer, decided when it answers.
  host_.postAfter(refused ? 0.0 : settings_.latencySeconds, [this, format, unit, refused, refusal] {
    // A refusal arrives by this same route with no latency, and uses up no random draw because
    // fills() is then not called.
    Unit& v = units_[{format, unit}];
    // Cleared before the event is raised, so a loadFailed handler can call load again at once
    // without being dropped as a repeat.
    v.loading = false;
    v.ready = !refused && fills();
    if (v.ready) eventsOf(format).loaded.raise(unit);
    else eventsOf(format).loadFailed.raise(unit, refused ? refusal : AdError::NoFill);
  });
}

bool AdNetwork::ready(AdFormat format, const std::string& unit) const {
  auto it = units_.find({format, unit});
  return it != units_.end() && it->second.ready;
}

void AdNetwork::show(AdFormat format, const std::string& unit) {
  auto failed = [&](AdError error) {
    trace(format, unit, "display_failed", static_cast<int>(error));
    host_.post([this, format, unit, error] { eventsOf(format).displayFailed.raise(unit, error); });
  };
  // Checked before readiness, so asking while another ad is up leaves this unit's loaded ad unused
  // and still ready. The displayFailure setting further down does use it up.
  if (overlay_.shown()) return failed(AdError::AlreadyShowing);
  auto it = units_.find({format, unit});
  if (it == units_.end() || !it->second.ready) return failed(AdError::NotReady);
  it->second.ready = false;  // shown or not, a loaded ad is good for one show
  if (settings_.displayFailure) {
    engine_.log().write("Ads: " + std::string(adFormatName(format)) + " " + unit + " failed to display (displayFailure setting)");
    return failed(AdError::DisplayFailed);
  }
  overlay_.begin(format, unit);
  trace(format, unit, "shown");
  host_.post([this, format, unit] { eventsOf(format).displayed.raise(unit); });
}

void AdNetwork::onClosed(AdFormat format, const std::string& unit, AdCloseReason reason) {
  // Only a rewarded ad watched to its end pays; closing it early or an interstitial reaching its
  // end does not.
  const bool paid = format == AdFormat::Rewarded && reason == AdCloseReason::WatchedToEnd;
  if (Trace& t = Trace::of(engine_); t.isOpen()) {
    nlohmann::json fields = {{"format", adFormatName(format)}, {"unit", unit}, {"what", "closed"}};
    fields["how"] = reason == AdCloseReason::Closed ? "closed" : reason == AdCloseReason::WatchedToEnd ? "watched" : "auto";
    if (format == AdFormat::Rewarded) fields["paid"] = paid;
    t.record("ad", fields);
  }
  // Posted ahead of hidden, which follows for every close, paid or not.
  if (paid) {
    const AdReward reward{settings_.rewardLabel, settings_.rewardAmount};
    host_.post([this, unit, reward] { rewardedEvents.rewardReceived.raise(unit, reward); });
  }
  host_.post([this, format, unit] { eventsOf(format).hidden.raise(unit); });
}

void AdNetwork::trace(AdFormat format, const std::string& unit, std::string_view what, int code) {
  Trace& t = Trace::of(engine_);
  if (!t.isOpen()) return;
  nlohmann::json fields = {{"format", adFormatName(format)}, {"unit", unit}, {"what", what}};
  // Code 0 means none was given and is left out of the record.
  if (code) fields["code"] = code;
  t.record("ad", fields);
}

void AdNetwork::createBanner(const std::string& unit, BannerPosition position) {
  AdBanners::Banner& b = banners_.create(unit, position);
  // Creating a banner that is filled or loading only moves it. After a refused load neither flag
  // is set, so creating it again tries once more.
  if (!b.filled && !b.loading) loadBanner(unit, settings_.latencySeconds);
}

// The banner must already have been created: the pointer from find is used without a null check,
// here and in the delayed answer.
void AdNetwork::loadBanner(const std::string& unit, double after) {
  AdBanners::Banner* b = banners_.find(unit);
  if (!keyWellFormed_ || !isWellFormedUnit(unit)) {
    engine_.log().write("Ads: banner \"" + unit + "\" does not load: " +
        (keyWellFormed_ ? "not an ad unit identifier" : "no well-formed SDK key"));
    return;
  }
  b->loading = true;
  host_.postAfter(after, [this, unit] {
    // Looked up again by unit, since a banner created during the wait may have moved the others in
    // memory.
    AdBanners::Banner* banner = banners_.find(unit);
    banner->loading = false;
    banner->filled = fills();
    // No fill starts another load after the retry delay, and so on until one fills; a filled
    // banner is not loaded again. "shown" is traced here when the game asked for the banner before
    // it filled, and in showBanner when the fill came first.
    if (!banner->filled) loadBanner(unit, settings_.bannerRetrySeconds);
    else if (banner->visible) trace(AdFormat::Banner, unit, "shown");
  });
}

void AdNetwork::showBanner(const std::string& unit) {
  AdBanners::Banner* b = banners_.find(unit);
  if (!b) {
    engine_.log().write("Ads: showBanner(\"" + unit + "\") before createBanner; nothing is shown");
    return;
  }
  if (b->visible) return;
  b->visible = true;
  if (b->filled) trace(AdFormat::Banner, unit, "shown");
}

void AdNetwork::hideBanner(const std::string& unit) {
  AdBanners::Banner* b = banners_.find(unit);
  if (!b || !b->visible) return;
  b->visible = false;
  // Traced only for a filled banner, so "closed" follows an earlier "shown"; hiding one still
  // waiting for its ad leaves no record.
  if (b->filled) trace(AdFormat::Banner, unit, "closed");
}

bool AdNetwork::bannerShowing(const std::string& unit) const {
  const AdBanners::Banner* b = banners_.find(unit);
  return b && b->showing();
}

}  // namespace dw::platform
