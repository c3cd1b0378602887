#pragma once
// A waterfall's trigger volume: once enough drops have poured through it, its sound plays, once per attempt.

#include "engine/audio/audio_source.h"
#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw::game {

class StageManager;

/// Drops are counted only while sound is on, so a player who turns sound on mid-stage hears the fall
/// once the count, kept from before, passes `startCnt`.
class WaterFallManager : public dw::Component {
 public:
  /// This object's own audio source (the waterfall sound), taken on the first frame.
  dw::Ref<dw::AudioSource> audioSource;
  /// The sound has played since the last Reset.
  bool isPass = false;
  /// Drops counted since the last Reset.
  int cnt = 0;
  /// The sound plays when `cnt` exceeds this; with 10 the 11th drop starts it.
  int startCnt = 10;

  /// Ready to count and play again; on the stage event Reset.
  void ResetFlag();

  static void describe(dw::TypeBuilder<WaterFallManager>& t);

 protected:
  void onFirstFrame() override;
  void onEnabled() override;
  void onDisabled() override;
  void onTriggerEnter(dw::Collider& other) override;

 private:
  dw::Ref<StageManager> stages_;  // whose Reset we are listening to, while enabled
};

}  // namespace dw::game
