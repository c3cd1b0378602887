#pragma once
// The tweens of one engine, stepped once per frame in the tween phase.

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/extensions.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_maker.h"

namespace dw {

/// Owns every tween of a run; an engine extension made on first use by tweens(engine), living as long as
/// the engine, across scene changes. Each frame, after routines, it steps every tween that exists when
/// the tween phase begins, once, in the order they were made, by the frame's game time (scaled: a time
/// scale of 0 freezes them). Tweens made during the step (by callbacks) first step in the next frame.
class TweenSystem final : public Extension, public TweenMaker {
 public:
  /// Adds its step to the engine's tween phase. Use tweens(engine) rather than making one.
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;

  /// Tweens and sequences started here that have not ended (parts of sequences not counted).
  std::size_t activeCount() const;
  /// Reseeds the generator shakes draw their directions from when they start; the same seed and the same
  /// tweens give the same shakes. Seeded with 1 when made.
  void seedShakes(std::uint32_t seed) { shakeRandom_.seed(seed); }

 protected:
  TweenHandle place(std::unique_ptr<detail::Tween> tween) override;

 private:
  void step();

  Engine& engine_;
  std::vector<std::unique_ptr<detail::Tween>> tweens_;  // in the order they were made
  std::mt19937 shakeRandom_{1};
  bool stepping_ = false;
};

/// The tween system of `engine`, made on first use.
inline TweenSystem& tweens(Engine& engine) { return engine.extensions().get<TweenSystem>(engine); }

}  // namespace dw
