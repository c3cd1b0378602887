#include "platform/haptics/haptics.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace dw::platform {

// SDL's side: whether the subsystem started, and the controller in use (opened on demand, so one plugged
// in during the run is found at the next impact).
struct Haptics::Controller {
  bool started = false;
  SDL_GameController* pad = nullptr;

  explicit Controller(Log& log) {
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!started) log.write(std::string("Haptics: no game controller support (") + SDL_GetError() + "); impacts are only counted");
  }
  ~Controller() {
    if (pad) SDL_GameControllerClose(pad);
    if (started) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  SDL_GameController* find() {
    if (!started) return nullptr;
    if (pad && SDL_GameControllerGetAttached(pad)) return pad;
    if (pad) SDL_GameControllerClose(pad);
    pad = nullptr;
    SDL_JoystickUpdate();  // picks up controllers plugged in since, without the window's event loop
    for (int i = 0; i < SDL_NumJoysticks() && !pad; ++i)
      if (SDL_IsGameController(i)) pad = SDL_GameControllerOpen(i);
    return pad;
  }
};

Haptics& Haptics::of(Engine& engine) { return engine.extensions().get<Haptics>(engine); }

Haptics::Haptics(Engine& engine) : log_(engine.log()) {}

Haptics::~Haptics() = default;

void Haptics::impact(HapticImpact kind) {
  ++played_[static_cast<int>(kind)];
  if (settings_.useController && rumble(kind == HapticImpact::Heavy ? settings_.heavy : settings_.medium)) ++rumbled_;
}

bool Haptics::rumble(const HapticsSettings::Rumble& r) {
  if (!controller_) controller_ = std::make_unique<Controller>(log_);
  SDL_GameController* pad = controller_->find();
  if (!pad) return false;
  auto motor = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xFFFF); };
  return SDL_GameControllerRumble(pad, motor(r.low), motor(r.high), static_cast<Uint32>(std::max(0, r.milliseconds))) == 0;
}

}  // namespace dw::platform
