#pragma once
// The sound output of a run: the mixer, the clips loaded by name, and the playing sources.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/scene/extensions.h"

namespace dw {

class Engine;
class AudioSource;

/// A sound loaded from content/sounds/. Owned by the device; valid as long as it.
struct AudioClip {
  std::string name;
  double seconds = 0;  ///< length at pitch 1
  struct Samples;      ///< the decoded samples, private to the device
  std::shared_ptr<Samples> samples;
};

/// Opens the mixer on first use. A machine without a sound device runs the same, silently: sources
/// still play, loop and end on time, and nothing reaches a speaker.
class AudioDevice : public Extension {
 public:
  /// The engine's audio device, made on first use.
  static AudioDevice& of(Engine& engine);
  explicit AudioDevice(Engine& engine);
  ~AudioDevice() override;

  /// The folder whose sounds/ subfolder clips are loaded from (the working folder until set).
  void setContentDir(std::filesystem::path dir) { contentDir_ = std::move(dir); }
  /// The clip named `name` (sounds/<name>.wav or .ogg), loaded once; null with one log line when missing.
  const AudioClip* clip(const std::string& name);
  /// True when sound reaches a real output (false: silent, e.g. no device).
  bool audible() const { return output_ && !dummy_; }
  /// True while some audio listener is live, so sources are heard.
  bool heard() const { return listeners_ > 0; }

 private:
  friend class AudioSource;
  friend class AudioListener;
  void add(AudioSource& s);
  /// Advances every playing source by the frame's real time and applies the listener's state.
  void update(double realSeconds);
  /// Starts the output of a source; returns its mixer channel or -1.
  int startOutput(const AudioClip& clip, float pitch, bool loop, float volume);
  void stopOutput(int channel, const AudioClip& clip, float pitch);
  void setChannelVolume(int channel, float volume);

  Log& log_;  // the engine's
  std::filesystem::path contentDir_ = std::filesystem::current_path();
  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::vector<Ref<AudioSource>> playing_;
  int listeners_ = 0;  // live audio listeners
  bool appliedHeard_ = false;  // what the mixer's master volume says now
  bool output_ = false;  // the mixer is open
  bool dummy_ = false;   // ... on SDL's silent driver
};

}  // namespace dw
