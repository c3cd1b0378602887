#pragma once
// The attribution SDK as the game uses it: events made once from their tokens, tracked when they happen.
// On desktop a tracked event is a line in the analytics sink (events.jsonl), kind "attribution".

#include <string>
#include <string_view>

#include "engine/scene/extensions.h"

namespace dw {
class Engine;
class Log;
}

namespace dw::platform {

class AnalyticsSink;

/// An attribution event, made from the token the attribution dashboard issued for it.
class AttributionEvent {
 public:
  explicit AttributionEvent(std::string token) : token_(std::move(token)) {}
  const std::string& token() const { return token_; }

 private:
  std::string token_;
};

/// The engine's attribution service, made on first use.
class Attribution : public Extension {
 public:
  static Attribution& of(Engine& engine);
  explicit Attribution(Engine& engine);

  /// Counts one happening of `event`. A token that is not 6 lower-case letters or digits is not tracked,
  /// with one log line, as the service would refuse it.
  void trackEvent(const AttributionEvent& event);
  /// Events tracked this run.
  int tracked() const { return tracked_; }

  static bool isWellFormedToken(std::string_view token);

 private:
  Log& log_;  // the engine's
  AnalyticsSink& sink_;
  int tracked_ = 0;
};

}  // namespace dw::platform
