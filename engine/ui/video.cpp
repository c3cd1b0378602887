/*
 * Decodes an animated picture into frames with their durations, and works out from the clock which
 * frame a player shows. A player keeps a start time rather than a position, so nothing has to be
 * advanced each frame of the game. Enabling a player links it to its target images; drawing such
 * an image calls frameTexture(), which loads the clip when first needed and uploads a frame only
 * when it differs from the last one.
 */
#include "engine/ui/video.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstring>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/canvas.h"
#include "engine/render/display.h"
#include "engine/render/surface_image.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/interface.h"
#include "engine/ui/raw_image.h"

namespace dw::ui {

namespace {
// What browsers show a GIF frame for when it names no delay.
constexpr double defaultFrameSeconds = 0.1;

dw::Image toImage(SDL_Surface* frame) { return dw::imageFromSurface(frame); }
}  // namespace

std::shared_ptr<const VideoClip> VideoClip::load(const std::string& file, Log& log) {
  startDecoders();
  std::string error;
  std::shared_ptr<const VideoClip> clip = decode(file, error);
  if (!clip) log.write(error);
  return clip;
}

// Hands the error back instead of logging it, so the caller decides when to log. Starting the
// decoders is left to the caller too, as load() does.
std::shared_ptr<const VideoClip> VideoClip::decode(const std::string& file, std::string& error) {
  IMG_Animation* anim = IMG_LoadAnimation(file.c_str());
  if (!anim) {
    error = "Video " + file + " cannot be read: " + IMG_GetError();
    return nullptr;
  }
  auto clip = std::make_shared<VideoClip>();
  for (int i = 0; i < anim->count; ++i) {
    dw::Image frame = toImage(anim->frames[i]);
    // A skipped frame adds no duration either, which keeps `frames` and `seconds` in step. Delays
    // are in milliseconds: 50 becomes 0.05.
    if (frame.width() == 0) continue;
    const double seconds = anim->delays && anim->delays[i] > 0 ? anim->delays[i] / 1000.0 : defaultFrameSeconds;
    clip->frames.push_back(std::move(frame));
    clip->seconds.push_back(seconds);
    clip->duration += seconds;
  }
  IMG_FreeAnimation(anim);
  // A clip that loads therefore has at least one frame, which frameTexture() relies on when it
  // indexes them.
  if (clip->frames.empty()) {
    error = "Video " + file + " has no frames";
    return nullptr;
  }
  return clip;
}

void VideoClip::startDecoders() {
  IMG_Init(IMG_INIT_WEBP);  // animated WebP needs its decoder library loaded; GIF is built in
}

int VideoClip::frameAt(double t, bool loop) const {
  const int n = int(frames.size());
  if (n <= 1 || t <= 0) return 0;
  if (t >= duration) {
    if (!loop) return n - 1;
    // With frames of 0.1, 0.1 and 0.2 seconds, 0.95 wraps to 0.15; the loop takes off the first
    // 0.1 and returns frame 1.
    t = std::fmod(t, duration);
  }
  for (int i = 0; i < n; ++i) {
    // A hair of slack, so a frame that ends exactly on a frame of the game has ended.
    if (t + 1e-9 < seconds[std::size_t(i)]) return i;
    t -= seconds[std::size_t(i)];
  }
  // Rounding can carry t past the last frame; a looping clip is then back at its start.
  return loop ? 0 : n - 1;
}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

const VideoClip* VideoPlayer::loaded() const {
  if (clip.empty() || !object().scene()) return nullptr;
  if (clipName_ != clip) {
    // Noted before loading, so a clip that fails is asked for once and not at each draw. setClip()
    // loads nothing itself: the new name is noticed here at the next use.
    clipName_ = clip;
    Interface* ui = Interface::find(engine());
    clip_ = ui ? ui->clip(clip) : nullptr;
    if (!ui) log().write("Video \"" + clip + "\" cannot be played: no interface");
  }
  return clip_.get();
}

void VideoPlayer::setClip(std::string name) {
  clip = std::move(name);
  stop();
}

// Calling it while playing starts again from the first frame.
void VideoPlayer::play() {
  playing_ = true;
  startedAt_ = object().scene() ? time().time() : 0;
}

void VideoPlayer::stop() {
  playing_ = false;
  startedAt_ = 0;
}

// A clip that does not loop ends without clearing playing_: one of 0.4 seconds stops counting as
// playing at 0.4, while frame() stays on its last frame. After stop(), frame() gives 0.
bool VideoPlayer::isPlaying() const {
  if (!playing_) return false;
  const VideoClip* c = loaded();
  return c && (loop || time().time() - startedAt_ < c->duration);
}

int VideoPlayer::frame() const {
  const VideoClip* c = loaded();
  if (!c || !playing_) return 0;
  return c->frameAt(time().time() - startedAt_, loop);
}

int VideoPlayer::frameCount() const {
  const VideoClip* c = loaded();
  return c ? int(c->frames.size()) : 0;
}

void VideoPlayer::addTarget(RawImage& image) {
  targets.push_back(image.ref<RawImage>());
  // A player that is not live only remembers the image; onEnabled() makes the link later.
  if (isLive()) image.video_ = ref<VideoPlayer>();
}

void VideoPlayer::claimTargets() {
  for (const Ref<RawImage>& t : targets)
    if (RawImage* image = t.get()) image->video_ = ref<VideoPlayer>();
}

void VideoPlayer::onEnabled() {
  claimTargets();
  if (playOnEnable) play();
}

void VideoPlayer::onDisabled() {
  // Another player may have claimed the image since, and its link must stay.
  for (const Ref<RawImage>& t : targets)
    if (RawImage* image = t.get(); image && image->video_.get() == this) image->video_ = nullptr;
}

const Texture* VideoPlayer::frameTexture(Display& display, Canvas& canvas) {
  const VideoClip* c = loaded();
  if (!c) return nullptr;
  const int index = frame();
  // This is asked at each draw, so an unchanged clip and frame cost no upload.
  if (texture_ && uploadedClip_ == c && uploadedFrame_ == index) return texture_.get();
  const dw::Image& pixels = c->frames[std::size_t(index)];
  canvas.flush();  // what was drawn with the old frame must neither show the new one nor outlive it
  if (!texture_ || texture_->width() != pixels.width() || texture_->height() != pixels.height())
    texture_ = display.createTexture(pixels);
  else if (!display.updateTexture(*texture_, pixels))
    texture_.reset();
  // A failed upload leaves texture_ null: nothing is shown this time, and the next call creates
  // the texture anew.
  uploadedClip_ = texture_ ? c : nullptr;
  uploadedFrame_ = index;
  return texture_.get();
}

void VideoPlayer::describe(TypeBuilder<VideoPlayer>& t) {
  t.field("clip", &VideoPlayer::clip);
  t.field("targets", &VideoPlayer::targets);
  t.field("playOnEnable", &VideoPlayer::playOnEnable);
  t.field("loop", &VideoPlayer::loop);
}

}  // namespace dw::ui
