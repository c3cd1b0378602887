#pragma once
// A bar's highlight: its guide line darkens, with a sound, while the bar is selected.

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

/// The stage binds OnSelectedBar and OffSelectedBar to the bar's events; nothing in the code calls them.
class SparkEffectTest : public dw::Component {
 public:
  /// Light grey, opaque: the guide line at rest.
  static constexpr dw::Color restingColor{160.0f / 255.0f, 160.0f / 255.0f, 160.0f / 255.0f, 1.0f};
  /// Dark grey, opaque: the guide line while the bar is selected.
  static constexpr dw::Color selectedColor{40.0f / 255.0f, 40.0f / 255.0f, 40.0f / 255.0f, 1.0f};

  /// The guide line drawn with the bar; set in the stage.
  dw::Ref<dw::SpriteRenderer> barGuideLine;
  /// This object's own audio source, the selection sound; looked up on the first frame.
  dw::Ref<dw::AudioSource> barSound;

  /// Darkens the guide line and, while sound is on, plays the selection sound.
  void OnSelectedBar();
  /// Puts the guide line back to its resting colour.
  void OffSelectedBar();

  static void describe(dw::TypeBuilder<SparkEffectTest>& t);

 protected:
  void onEnabled() override;
  void onFirstFrame() override;

 private:
  void setLineColor(const dw::Color& c);
};

}  // namespace dw::game
