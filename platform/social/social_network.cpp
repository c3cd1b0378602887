/*
 * Checks app events and activations against the initialised flag, and events also against the
 * naming rules, then passes what it accepts to the analytics sink. initialise() and coverGame()
 * only queue work on the host, and the flag changes in the queued step just before the init
 * handler runs. An event logged between initialise() and that step is therefore dropped.
 */
#include "platform/social/social_network.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/app/trace.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "platform/host/service_host.h"

namespace dw::platform {
namespace {

constexpr std::size_t maxParameters = 25;

// The cast matters: isalnum is undefined for the negative values a plain char can hold.
bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == ' '; }

}  // namespace

SocialNetwork& SocialNetwork::of(Engine& engine) { return engine.extensions().get<SocialNetwork>(engine); }

SocialNetwork::SocialNetwork(Engine& engine)
    : engine_(engine), host_(ServiceHost::of(engine)), sink_(AnalyticsSink::of(engine)) {}

bool SocialNetwork::isValidName(std::string_view name) {
  // The empty test comes first because name[0] is read at the end. The first character is held to
  // a stricter rule than the rest: "buy-1" passes, "-buy" does not.
  return !name.empty() && name.size() <= 40 && std::all_of(name.begin(), name.end(), nameChar) &&
         (std::isalnum(static_cast<unsigned char>(name[0])) || name[0] == '_');
}

void SocialNetwork::initialise(std::function<void()> onInitComplete, std::function<void(bool)> onGameVisibility) {
  // Takes effect at once, even if the initialisation later fails; a call without a handler keeps
  // the earlier one.
  if (onGameVisibility) visibility_ = std::move(onGameVisibility);
  host_.postAfter(settings_.initialiseSeconds, [this, done = std::move(onInitComplete)] {
    // A failing attempt does not undo an earlier success, and the handler runs either way.
    if (!initialised_ && !settings_.initialiseFails) initialised_ = true;
    if (done) done();
  });
}

void SocialNetwork::activateApp() {
  if (!initialised_) {
    engine_.log().write("App events: activation dropped: the social network is not initialised");
    return;
  }
  sink_.append(sink_kind::activation, "activate_app", std::nullopt);
}

void SocialNetwork::logAppEvent(std::string_view name, std::optional<double> valueToSum,
                                const AppEventParameters& parameters) {
  const std::string eventName(name);
  // As a dictionary holds them: one entry per name, in the order first given.
  AppEventParameters params;
  for (const AppEventParameter& p : parameters) {
    // Given a=1, b=2, a=3 this leaves a=3, b=2. The limit below counts the merged list, so 26
    // parameters with one repeated name still pass.
    auto it = std::find_if(params.begin(), params.end(), [&](const AppEventParameter& q) { return q.name == p.name; });
    if (it != params.end()) it->value = p.value;
    else params.push_back(p);
  }

  // One reason is reported: the first check that fails wins, and among several bad parameter names
  // the last is the one shown.
  std::string refusal;
  if (!initialised_) refusal = "the social network is not initialised";
  else if (!isValidName(name)) refusal = "the name is not a valid event name";
  else if (params.size() > maxParameters) refusal = "more than 25 parameters";
  else
    for (const AppEventParameter& p : params)
      if (!isValidName(p.name)) refusal = "parameter \"" + p.name + "\" is not a valid name";

  // Recorded before the early return, so the trace shows refused events too, marked "dropped",
  // while the sink gets only accepted ones.
  if (Trace& trace = Trace::of(engine_); trace.isOpen()) {
    // An array of pairs: the trace's objects do not keep their order.
    nlohmann::json list = nlohmann::json::array();
    for (const AppEventParameter& p : params)
      std::visit([&](const auto& v) { list.push_back(nlohmann::json::array({p.name, v})); }, p.value);
    // A missing value is written as null, which keeps it apart from a value of 0.
    nlohmann::json fields = {{"name", eventName}, {"value", valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json()},
                             {"parameters", std::move(list)}};
    if (!refusal.empty()) fields["dropped"] = true;
    trace.record("app_event", fields);
  }
  if (!refusal.empty()) {
    engine_.log().write("App events: \"" + eventName + "\" dropped: " + refusal);
    return;
  }
  sink_.append(sink_kind::appEvent, name, valueToSum, params);
}

void SocialNetwork::coverGame(bool covered) {
  host_.post([this, covered] {
    // Looked up when the posted step runs, so a handler replaced in the meantime is the one that
    // hears it. The handler is told whether the game is shown, hence the negation.
    if (visibility_) visibility_(!covered);
  });
}

}  // namespace dw::platform
