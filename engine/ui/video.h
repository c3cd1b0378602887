#pragma once
// Short looping clips (the tutorial's how-to-play animations): animated GIF or WebP pictures from
// content/videos, played on game time onto raw images.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/image.h"
#include "engine/scene/component.h"
#include "engine/scenefile/type_builder_fwd.h"

namespace dw {
class Canvas;
class Display;
class Texture;
}  // namespace dw

namespace dw::ui {

class RawImage;

/// The decoded frames of one clip and how long each shows.
struct VideoClip {
  std::vector<dw::Image> frames;  ///< all of the clip's size
  std::vector<double> seconds;    ///< per frame; a frame that gives no delay shows for 0.1 s
  double duration = 0;

  /// Decodes an animated GIF or WebP (a still picture is a clip of one frame); null with one log line
  /// to `log` naming the file when it cannot be read.
  static std::shared_ptr<const VideoClip> load(const std::string& file, Log& log);
  /// Loads the decoders' libraries; on the main thread, before any decode on a worker.
  static void startDecoders();
  /// As load, but says why it could not in `error` instead of logging: safe on a worker thread.
  static std::shared_ptr<const VideoClip> decode(const std::string& file, std::string& error);
  /// The frame showing `t` seconds after the start: looping, or held on the last frame once over.
  int frameAt(double t, bool loop) const;
};

/// Plays `clip` onto every raw image in `targets` while live; they show its first frame while it is
/// stopped, and nothing once the player is switched off or destroyed. Time is the engine's game time, so
/// a paused game (time scale 0) pauses the clip.
class VideoPlayer : public Component {
 public:
  std::string clip;                  ///< name in content/videos: "drag_hint" finds drag_hint.gif or .webp
  std::vector<Ref<RawImage>> targets;
  bool playOnEnable = true;          ///< starts from the beginning each time it becomes live
  bool loop = true;                  ///< false: holds the last frame at the end

  VideoPlayer();
  ~VideoPlayer() override;

  /// Changes the clip and stops.
  void setClip(std::string name);
  /// Plays from the first frame.
  void play();
  /// Stops and goes back to the first frame.
  void stop();
  /// True from play() until stop(), or until the end of a clip that does not loop.
  bool isPlaying() const;
  /// The frame showing now; 0 when no clip could be loaded.
  int frame() const;
  /// Frames of the clip; 0 when it cannot be loaded.
  int frameCount() const;
  /// Adds a raw image to play onto.
  void addTarget(RawImage& image);

  static void describe(TypeBuilder<VideoPlayer>& t);

 protected:
  void onEnabled() override;
  void onDisabled() override;

 private:
  friend class RawImage;
  const VideoClip* loaded() const;
  void claimTargets();
  /// The current frame as a texture, uploaded when it changed since the last call.
  const Texture* frameTexture(Display& display, Canvas& canvas);

  mutable std::shared_ptr<const VideoClip> clip_;
  mutable std::string clipName_;  // what clip_ was loaded for
  double startedAt_ = 0;
  bool playing_ = false;
  std::unique_ptr<Texture> texture_;
  const VideoClip* uploadedClip_ = nullptr;
  int uploadedFrame_ = -1;
};

}  // namespace dw::ui
