#pragma once
// The social-network SDK as the game uses it: initialisation with its handlers, app activations, and app
// events with a value to sum and named parameters. On desktop what it accepts goes to the analytics sink
// (events.jsonl) and app events to the run's trace.
//
// Handlers run from a frame step on the main thread, never inside the call that gave them. They are
// kept until called (init) or for the run (visibility): capture a Ref to a component, not the
// component itself, so a handler that outlives it does nothing.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/extensions.h"
#include "platform/analytics/analytics_sink.h"

namespace dw {
class Engine;
}

namespace dw::platform {

class ServiceHost;

/// How the desktop's social network behaves.
struct SocialNetworkSettings {
  /// When set, every initialisation ends without the SDK being initialised.
  bool initialiseFails = false;
  /// Real seconds from initialise() to its init-complete handler.
  double initialiseSeconds = 0.2;
};

/// The engine's social network, made on first use.
class SocialNetwork : public Extension {
 public:
  static SocialNetwork& of(Engine& engine);
  explicit SocialNetwork(Engine& engine);

  SocialNetworkSettings& settings() { return settings_; }

  /// True once an initialisation has succeeded.
  bool isInitialised() const { return initialised_; }
  /// Starts an initialisation; `onInitComplete` runs when it ends, whether or not it succeeded (ask
  /// isInitialised()). `onGameVisibility`, when given, replaces the handler told whether the game is
  /// shown (true) or covered by the service's own screens (false). Each call ends on its own.
  void initialise(std::function<void()> onInitComplete, std::function<void(bool gameShown)> onGameVisibility = {});
  /// Reports that the app was opened or came back. Dropped with one log line before initialisation.
  void activateApp();
  /// Logs an app event. Dropped with one log line before initialisation, or when a name is not
  /// 1 to 40 letters, digits, '_', '-' or spaces starting with a letter, digit or '_', or with more than
  /// 25 parameters. A parameter named twice keeps its first place and its last value.
  void logAppEvent(std::string_view name, std::optional<double> valueToSum = std::nullopt,
                   const AppEventParameters& parameters = {});
  /// Rehearses the service covering the game with its own screen (a sign-in, a share sheet) and
  /// uncovering it; the visibility handler hears it on the next pump pass.
  void coverGame(bool covered);

  static bool isValidName(std::string_view name);

 private:
  Engine& engine_;
  ServiceHost& host_;
  AnalyticsSink& sink_;
  SocialNetworkSettings settings_;
  std::function<void(bool)> visibility_;
  bool initialised_ = false;
};

}  // namespace dw::platform
