/*
 * Passes attribution events with a token of the right form to the analytics sink, as lines without
 * a value or parameters, and logs the others.
 */
#include "platform/attribution/attribution.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "platform/analytics/analytics_sink.h"

namespace dw::platform {

Attribution& Attribution::of(Engine& engine) { return engine.extensions().get<Attribution>(engine); }

Attribution::Attribution(Engine& engine) : log_(engine.log()), sink_(AnalyticsSink::of(engine)) {}

bool Attribution::isWellFormedToken(std::string_view token) {
  // "abc123" passes; "Abc123" and "abc12" do not.
  return token.size() == 6 &&
         std::all_of(token.begin(), token.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

void Attribution::trackEvent(const AttributionEvent& event) {
  if (!isWellFormedToken(event.token())) {
    log_.write("Attribution: \"" + event.token() + "\" is not an event token (6 lower-case letters or digits); not tracked");
    return;
  }
  // Counted before the sink is called, so the total grows even when the file cannot be written.
  ++tracked_;
  sink_.append(sink_kind::attribution, event.token(), std::nullopt);
}

}  // namespace dw::platform
