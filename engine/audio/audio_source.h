#pragma once
// A sound player on an object, and the listener that lets sound be heard.

#include <string>

#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {

struct AudioClip;

/// Plays one clip. Its state follows the engine's real time, so headless runs in fixed steps play,
/// loop and end exactly as they would in real time. Switching it off or deactivating its object stops it.
class AudioSource : public Component {
 public:
  std::string clip;     ///< clip name under content/sounds/, without extension
  float volume = 1;     ///< 0 to 1
  float pitch = 1;      ///< playback rate: 2 plays twice as fast and an octave higher; read at play()
  bool loop = false;    ///< start again at the end instead of stopping
  bool playOnEnable = false;  ///< play whenever the component becomes live

  /// Plays the clip from its start (again, if it was playing).
  void play();
  /// Stops playing at once.
  void stop();
  /// True from play() until the clip ends (never, when looping) or stop().
  bool isPlaying() const { return playing_; }
  /// Seconds of the clip played so far (wrapping when looping).
  double position() const { return position_; }

  static void describe(TypeBuilder<AudioSource>& t);

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  friend class AudioDevice;
  void advance(double realSeconds);

  const AudioClip* playingClip_ = nullptr;
  float playingPitch_ = 1;
  int channel_ = -1;
  double position_ = 0;
  bool playing_ = false;
};

/// While one is live, sources are heard; with none (or all switched off), nothing is.
class AudioListener : public Component {
 public:
  static void describe(TypeBuilder<AudioListener>& t);

 protected:
  void onEnabled() override;
  void onDisabled() override;
};

/// Registers the audio components with the component registry.
void registerAudioComponents(ComponentRegistry& types);

}  // namespace dw
