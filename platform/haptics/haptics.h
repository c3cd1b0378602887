#pragma once
// Haptic feedback as the game uses it: a medium and a heavy impact. Every impact is counted; on desktop it
// also rumbles a connected game controller when SDL's game controller subsystem starts and finds one, and
// otherwise does nothing more (never an error).

#include <array>
#include <memory>

#include "engine/scene/extensions.h"

namespace dw {
class Engine;
class Log;
}

namespace dw::platform {

enum class HapticImpact { Medium, Heavy };

/// How impacts feel on a game controller.
struct HapticsSettings {
  /// Rumble a connected controller; off, impacts are only counted.
  bool useController = true;
  struct Rumble {
    float low = 0;        ///< low-frequency motor, 0..1
    float high = 0;       ///< high-frequency motor, 0..1
    int milliseconds = 0;
  };
  Rumble medium{0.35f, 0.5f, 40};
  Rumble heavy{0.8f, 1.0f, 70};
};

/// The engine's haptics, made on first use. SDL's game controller subsystem is started at the first
/// impact that may rumble, and stopped with the haptics.
class Haptics : public Extension {
 public:
  static Haptics& of(Engine& engine);
  explicit Haptics(Engine& engine);
  ~Haptics() override;

  HapticsSettings& settings() { return settings_; }

  /// Plays one impact.
  void impact(HapticImpact kind);
  /// Impacts of `kind` played this run.
  int played(HapticImpact kind) const { return played_[static_cast<int>(kind)]; }
  /// Impacts that reached a controller's motors.
  int rumbled() const { return rumbled_; }

 private:
  struct Controller;
  bool rumble(const HapticsSettings::Rumble& r);

  Log& log_;  // the engine's
  HapticsSettings settings_;
  std::array<int, 2> played_{};
  int rumbled_ = 0;
  std::unique_ptr<Controller> controller_;
};

}  // namespace dw::platform
