/*
 * Plays named clips through SDL_mixer and keeps the list of playing sources. A source fetches its
 * clip with clip(), gets a mixer channel from startOutput() and joins the list through add();
 * update() then moves it forward once per frame. That clock, not the mixer, decides when a source
 * has ended, so playback runs the same without a channel. The number of live listeners only
 * switches the master volume.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace dw {
namespace {

// The one output format: chunks are decoded to it, so pitch resampling works on plain 16-bit pairs.
constexpr int sampleRate = 44100;
constexpr int channels = 2;
// Two bytes per sample and two channels make 4 bytes per frame, so one second takes 44100 * 4 =
// 176400 bytes.
constexpr int bytesPerFrame = 2 * channels;

}  // namespace

struct AudioClip::Samples {
  Mix_Chunk* base = nullptr;  // at pitch 1, owned
  struct Pitched {
    std::vector<Uint8> bytes;
    Mix_Chunk* chunk = nullptr;  // points into bytes
  };
  std::map<int, Pitched> pitched;  // by pitch in hundredths

  ~Samples() {
    // Mix_QuickLoad_RAW leaves ownership of the bytes with the caller, so this frees only the
    // chunk itself; the vector releases the samples.
    for (auto& [key, p] : pitched) Mix_FreeChunk(p.chunk);
    if (base) Mix_FreeChunk(base);
  }

  // The chunk that plays at `pitch`, resampled once per pitch (to a hundredth).
  Mix_Chunk* at(float pitch) {
    // A pitch of 1.5 becomes key 150. The clamp limits playback to 0.01 to 10 times normal speed,
    // which also keeps the rate above zero.
    const int key = std::clamp(static_cast<int>(std::lround(pitch * 100)), 1, 1000);
    if (key == 100 || !base) return base;
    if (auto it = pitched.find(key); it != pitched.end()) return it->second.chunk;
    const double rate = key / 100.0;
    const auto* in = reinterpret_cast<const Sint16*>(base->abuf);
    const std::size_t inFrames = base->alen / bytesPerFrame;
    // One second of 44100 frames shrinks to 22050 at pitch 2 and grows to 88200 at pitch 0.5.
    const std::size_t outFrames = std::max<std::size_t>(1, static_cast<std::size_t>(inFrames / rate));
    Pitched p;
    p.bytes.resize(outFrames * bytesPerFrame);
    auto* out = reinterpret_cast<Sint16*>(p.bytes.data());
    for (std::size_t f = 0; f < outFrames; ++f) {
      // Linear interpolation: at rate 1.5, output frame 3 reads position 4.5, an even mix of input
      // frames 4 and 5. Near the end both indices stop at the last frame.
      const double src = f * rate;
      const std::size_t i = std::min(static_cast<std::size_t>(src), inFrames - 1);
      const std::size_t j = std::min(i + 1, inFrames - 1);
      const double t = src - static_cast<double>(i);
      for (int c = 0; c < channels; ++c)
        out[f * channels + c] = static_cast<Sint16>(in[i * channels + c] * (1 - t) + in[j * channels + c] * t);
    }
    p.chunk = Mix_QuickLoad_RAW(p.bytes.data(), static_cast<Uint32>(p.bytes.size()));
    // Moving the vector hands over its buffer, so the chunk's pointer into the bytes stays valid
    // inside the map.
    return pitched.emplace(key, std::move(p)).first->second.chunk;
  }
};

AudioDevice& AudioDevice::of(Engine& engine) { return engine.extensions().get<AudioDevice>(engine); }

AudioDevice::AudioDevice(Engine& engine) : log_(engine.log()) {
  // The final 0 allows no change of format: SDL converts for the device, and the mixer keeps the
  // layout that at() and the length calculation rely on.
  auto open = [] { return Mix_OpenAudioDevice(sampleRate, AUDIO_S16SYS, channels, 1024, nullptr, 0) == 0; };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && open()) {
    output_ = true;
    dummy_ = std::strcmp(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "", "dummy") == 0;
  } else {
    // No sound device: SDL's silent driver keeps clips decoding and playing on time.
    const std::string why = SDL_GetError();
    // The audio subsystem must be shut down before the driver hint can take effect on the next
    // start. The error text was copied first because later SDL calls may replace it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && open()) {
      output_ = true;
      dummy_ = true;
      log_.write("Sound: no audio device (" + why + "); playing silently");
    } else {
      log_.write("Sound: no audio output at all (" + why + "); sources play silently and clips have no length");
    }
  }
  if (output_) {
    Mix_AllocateChannels(32);
    Mix_MasterVolume(0);  // nothing is heard until a listener is live
  }
  // Driven by real time, so sounds keep running while the time scale is 0.
  engine.addSystem(FramePhase::Draw, [this, &engine] { update(engine.clock().realDeltaTime()); });
}

AudioDevice::~AudioDevice() {
  if (output_) Mix_HaltChannel(-1);
  clips_.clear();  // chunks go before the mixer closes
  if (output_) Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const AudioClip* AudioDevice::clip(const std::string& name) {
  // Failures are stored as null too, so a bad name costs one lookup on disk and one log line,
  // however often it is asked for.
  if (auto it = clips_.find(name); it != clips_.end()) return it->second.get();
  const std::filesystem::path rel = std::filesystem::path(name).lexically_normal();
  // Normalizing first judges where the path ends up: "a/../b" becomes "b" and passes, while
  // "a/../../b" becomes "../b" and is refused.
  if (name.empty() || rel.is_absolute() || rel.generic_string().starts_with("..")) {
    log_.write("Sound \"" + name + "\" refused: clip names stay inside sounds/");
    clips_.emplace(name, nullptr);
    return nullptr;
  }
  // When both files exist, the .wav wins.
  for (const char* ext : {".wav", ".ogg"}) {
    const std::filesystem::path path = contentDir_ / "sounds" / (name + ext);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) continue;
    auto clip = std::make_unique<AudioClip>();
    clip->name = name;
    clip->samples = std::make_shared<AudioClip::Samples>();
    // Without output the clip still exists but keeps a length of 0, so a source playing it ends on
    // its first advance, even when looping.
    if (output_) {
      clip->samples->base = Mix_LoadWAV(path.string().c_str());
      if (!clip->samples->base) {
        log_.write("Sound \"" + name + "\" cannot be decoded from " + path.string() + ": " + Mix_GetError());
        clips_.emplace(name, nullptr);
        return nullptr;
      }
      clip->seconds = static_cast<double>(clip->samples->base->alen) / (sampleRate * bytesPerFrame);
    }
    return clips_.emplace(name, std::move(clip)).first->second.get();
  }
  log_.write("Sound \"" + name + "\" not found in " + (contentDir_ / "sounds").string());
  clips_.emplace(name, nullptr);
  return nullptr;
}

void AudioDevice::add(AudioSource& s) {
  // A source restarted while still listed must not be added twice, or it would advance twice per
  // frame.
  for (auto& r : playing_)
    if (r.get() == &s) return;
  playing_.push_back(s.ref<AudioSource>());
}

void AudioDevice::update(double realSeconds) {
  const bool heard = listeners_ > 0;
  if (heard != appliedHeard_ && output_) Mix_MasterVolume(heard ? MIX_MAX_VOLUME : 0);
  appliedHeard_ = heard;
  for (auto& r : playing_)
    if (AudioSource* s = r.get()) s->advance(realSeconds);
  // Stopped, ended and destroyed sources are dropped here, after the loop; stop() itself leaves
  // the list alone.
  std::erase_if(playing_, [](const Ref<AudioSource>& r) { return !r || !r->isPlaying(); });
}

// Returns -1 without output, without samples or when no mixer channel is free; the source then
// plays on silently.
int AudioDevice::startOutput(const AudioClip& clip, float pitch, bool loop, float volume) {
  if (!output_ || !clip.samples || !clip.samples->base) return -1;
  Mix_Chunk* chunk = clip.samples->at(pitch);
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel >= 0) setChannelVolume(channel, volume);
  return channel;
}

void AudioDevice::stopOutput(int channel, const AudioClip& clip, float pitch) {
  // The channel may have finished and been given to another source since: halt only our own chunk.
  if (!output_ || channel < 0 || !clip.samples) return;
  if (Mix_Playing(channel) && Mix_GetChunk(channel) == clip.samples->at(pitch)) Mix_HaltChannel(channel);
}

void AudioDevice::setChannelVolume(int channel, float volume) {
  if (output_ && channel >= 0) Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace dw
