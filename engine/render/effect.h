#pragma once
// Short-lived drawn effects (smoke, a flame, a splash) that remove their object when they are over.

#include <cstdint>

#include "engine/core/math.h"
#include "engine/render/drawable.h"
#include "engine/scenefile/enum_names.h"
#include "engine/scenefile/type_builder_fwd.h"
#include "engine/tween/tintable.h"

namespace dw {

enum class EffectKind {
  Smoke,   ///< grey puffs that rise, grow and fade
  Flame,   ///< a flickering flame with a glow that flares up and dies down
  Splash,  ///< water drops thrown up and out that fall back
};

template <>
struct EnumNames<EffectKind> {
  static constexpr EnumName<EffectKind> values[] = {
      {"Smoke", EffectKind::Smoke}, {"Flame", EffectKind::Flame}, {"Splash", EffectKind::Splash}};
};

/// Plays for `duration` seconds of game time from its first frame, then destroys its object. The
/// animation is worked out from the age alone (no state per puff), so it is the same at any frame rate.
class Effect : public Drawable, public Tintable {
 public:
  EffectKind kind = EffectKind::Smoke;  ///< which effect
  float duration = 1;                   ///< seconds of game time; 0 or less ends on the first frame
  float size = 1;                       ///< how big it grows, world units (about its height)
  Color color;                          ///< multiplies the effect's own colours; white keeps them
  int seed = 0;                         ///< varies the puffs and drops; 0 picks one from where and when it starts

  /// Seconds of game time it has played.
  float age() const { return age_; }
  /// age / duration, 0 to 1.
  float progress() const;

  /// The colour multiplier (what a colour tween changes).
  Color tint() const override { return color; }
  void setTint(const Color& c) override { color = c; }

  static void describe(TypeBuilder<Effect>& t);

 protected:
  void onCreated() override;
  void onFrame() override;
  void draw(View& view) override;

 private:
  void drawSmoke(View& view, const Vec2& origin, float unit);
  void drawFlame(View& view, const Vec2& origin, float unit);
  void drawSplash(View& view, const Vec2& origin, float unit);
  float random(int index, int channel) const;

  float age_ = 0;
  std::uint32_t seedUsed_ = 1;
};

}  // namespace dw
