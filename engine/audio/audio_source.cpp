/*
 * Keeps each source's playback state by adding up real time, while the audio device handles the
 * audible side. play() fetches the clip, starts output and registers the source; the device then
 * calls advance() until the clip ends or stop() is called. Listeners only raise and lower the
 * device's count as they go live or not.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

namespace dw {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
  t.field("clip", &AudioSource::clip);
  t.field("volume", &AudioSource::volume);
  t.field("pitch", &AudioSource::pitch);
  t.field("loop", &AudioSource::loop);
  t.field("playOnEnable", &AudioSource::playOnEnable);
}

void AudioSource::play() {
  if (!isLive()) {
    log().write("Sound \"" + clip + "\" not played: its source on \"" + object().name() + "\" is switched off");
    return;
  }
  AudioDevice& device = AudioDevice::of(engine());
  const AudioClip* c = device.clip(clip);
  // A missing clip returns before stop(), so a sound already playing carries on.
  if (!c) return;
  // Must run before the fields below change: it finds the old output by the old clip and pitch.
  stop();
  playingClip_ = c;
  playingPitch_ = pitch > 0 ? pitch : 1;
  position_ = 0;
  playing_ = true;
  channel_ = device.startOutput(*c, playingPitch_, loop, volume);
  device.add(*this);
}

void AudioSource::stop() {
  if (!playing_) return;
  AudioDevice::of(engine()).stopOutput(channel_, *playingClip_, playingPitch_);
  playing_ = false;
  channel_ = -1;
}

void AudioSource::advance(double realSeconds) {
  if (!playing_) return;
  position_ += realSeconds * playingPitch_;
  const double length = playingClip_->seconds;
  if (position_ + 1e-9 < length) return;  // sums of frame times land a hair short of a whole second
  if (loop && length > 0) {
    // For a 2 second clip, position 2.04 wraps to 0.04, keeping the overshoot so loops do not
    // drift. The nudge is added before fmod so that a position just short of 2 wraps to 0.
    position_ = std::max(0.0, std::fmod(position_ + 1e-9, length) - 1e-9);
  } else {
    playing_ = false;  // the mixer ends its channel by itself
    channel_ = -1;
  }
}

void AudioSource::onEnabled() {
  if (playOnEnable) play();
}

void AudioSource::onDisabled() { stop(); }

void AudioListener::describe(TypeBuilder<AudioListener>&) {}

void AudioListener::onEnabled() { ++AudioDevice::of(engine()).listeners_; }

void AudioListener::onDisabled() { --AudioDevice::of(engine()).listeners_; }

void registerAudioComponents(ComponentRegistry& types) {
  registerComponent<AudioSource>(types, "AudioSource");
  registerComponent<AudioListener>(types, "AudioListener");
}

}  // namespace dw
