#pragma once
// The publisher's package: it starts before the first scene, makes the device's identity, the install
// referrer and the daily access report, and posts the report once both the identity and the referrer
// are ready. Its custom user identifier is what the ad network knows this player by.
//
// Wiring, once per program, after the engine's device is installed and before runStartupHooks:
//   Quorvane::installVelloch(engine, prefs.plain());

#include <string>

#include "game/publisher/accessor.h"
#include "game/publisher/identifier.h"
#include "game/publisher/referrer.h"

namespace dw {
class Engine;
class PlainPrefs;
}  // namespace dw

namespace Quorvane {

/// What a run may change about the package.
struct VellochSettings {
  /// Endpoint of the access report; empty means the platform's (dw::accessReportUrl).
  std::string reportUrl;
  /// Off: the report is made as ever but never posted (runs nobody plays: tools, tests, headless runs).
  bool postReport = true;
};

/// A static class: one package per engine, kept among the engine's services, so it lives as long as the
/// engine it was attached to and another engine's package never meets it.
class Velloch {
 public:
  Velloch() = delete;

  /// Hands the package the engine and the program's plain store (which must outlive the engine). Starts
  /// nothing yet; a second call for the same engine keeps the first store and settings.
  static void attach(dw::Engine& engine, dw::PlainPrefs& plainPrefs, VellochSettings settings = {});

  /// The start-up hook: starts the package of `engine` unless it has already started. Logs one line and
  /// does nothing when no store was attached.
  static void AfterSceneLoad(dw::Engine& engine);

  /// The custom user identifier of `engine`'s package; starts the package first when it has not started.
  /// Empty when nothing was attached to `engine`.
  static std::string CustomUserID(dw::Engine& engine);

  /// The objects of `engine`'s package; null before start-up.
  static Identifier* identifier(dw::Engine& engine);
  static Referrer* referrer(dw::Engine& engine);
  static Accessor* accessor(dw::Engine& engine);

 private:
  static void initialize(dw::Engine& engine);
  static void OnIdentifierReady(dw::Engine& engine);
  static void OnReferrerReady(dw::Engine& engine);
  static bool IsReadyToAccess(dw::Engine& engine);
  static void OnAccessReady(dw::Engine& engine);
};

/// Attaches the package to `engine` with the program's plain store and registers its start-up hook with
/// that engine, so it starts at runStartupHooks, before any scene. Call it once, before runStartupHooks.
void installVelloch(dw::Engine& engine, dw::PlainPrefs& plainPrefs, VellochSettings settings = {});

}  // namespace Quorvane
