/*
 * Keeps one offscreen frame texture that the canvas draws into, with or without a window behind
 * it. With a window, the frame has the size of the largest centred box of fixed aspect that fits,
 * and is remade when that box changes size; present() copies it there and pumpEvents() maps
 * pointer positions back through the same box. Textures share the renderer's life token, so they
 * may outlive the display. SDL has a single current render target, so code here that moves it puts
 * back the canvas's own afterwards. Failures are logged and come back as null, false or an image
 * without the pixels read.
 */
#include "engine/render/display.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/detail/sdl_device.h"

namespace dw {

// Members may be null when opening stopped halfway; the destructor copes with each stage.
struct Display::Sdl {
  bool videoStarted = false;
  detail::WindowPtr window;
  detail::SurfacePtr surface;  // headless: what the software renderer is bound to (frames go to frame_)
  detail::RendererPtr renderer;
  // The renderer goes first because it draws into the window or the surface. Video is shut down
  // last, and only if this display started it.
  ~Sdl() {
    renderer.reset();
    window.reset();
    surface.reset();
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

Display::Display(Log& log) : log_(log), sdl_(std::make_unique<Sdl>()), device_(std::make_unique<detail::RenderDevice>()) {}

// Canvas and frame go while the token still lives, so the frame's deleter really frees its
// texture. The renderer itself dies later, with sdl_.
Display::~Display() {
  canvas_.reset();
  frame_.reset();
  device_->alive.reset();  // textures that outlive this display now know not to free themselves
  device_->renderer = nullptr;
}

Letterbox Letterbox::fit(int windowWidth, int windowHeight, float aspect) {
  Letterbox b;
  if (windowWidth <= 0 || windowHeight <= 0 || aspect <= 0) return b;
  if (float(windowWidth) / float(windowHeight) > aspect) {
    b.height = windowHeight;
    b.width = std::clamp(int(std::lround(float(windowHeight) * aspect)), 1, windowWidth);
  } else {
    b.width = windowWidth;
    b.height = std::clamp(int(std::lround(float(windowWidth) / aspect)), 1, windowHeight);
  }
  b.x = (windowWidth - b.width) / 2;
  b.y = (windowHeight - b.height) / 2;
  return b;
}

// Takes off the bars, then scales from box to frame: with x = 100 and box and frame both 800 wide,
// window x 500 becomes 400. Points on the bars land outside the frame; the caller clamps them.
Vec2 Letterbox::toFrame(const Vec2& windowPixel, const Vec2& frame) const {
  if (width <= 0 || height <= 0) return windowPixel;
  return {(windowPixel.x - float(x)) * frame.x / float(width), (windowPixel.y - float(y)) * frame.y / float(height)};
}

// Right and bottom edges are excluded: a box at x = 100, 800 wide, holds 100 up to but not
// including 900.
bool Letterbox::contains(const Vec2& p) const {
  return p.x >= float(x) && p.y >= float(y) && p.x < float(x + width) && p.y < float(y + height);
}

// Each early return destroys the half-built display, which undoes just the steps that succeeded.
std::unique_ptr<Display> Display::open(Log& log, const DisplayOptions& options) {
  std::unique_ptr<Display> d(new Display(log));
  Sdl& s = *d->sdl_;
  d->headless_ = options.headless;
  // The aspect comes from the requested size and stays fixed however the window is resized later.
  d->aspect_ = float(std::max(1, options.width)) / float(std::max(1, options.height));
  IMG_Init(IMG_INIT_PNG);
  if (options.headless) {
    // The software renderer draws into render textures on its own; the bound surface is never shown.
    s.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
    if (s.surface) s.renderer.reset(SDL_CreateSoftwareRenderer(s.surface.get()));
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      log.write(std::string("No window: SDL video cannot start: ") + SDL_GetError());
      return nullptr;
    }
    s.videoStarted = true;
    s.window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height,
                                    SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0)));
    if (!s.window) {
      log.write(std::string("No window: ") + SDL_GetError());
      return nullptr;
    }
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    // Acceleration is tried first unless software was asked for; a failure falls through to the
    // software renderer with the same target and vsync flags.
    if (!options.software) s.renderer.reset(SDL_CreateRenderer(s.window.get(), -1, flags | SDL_RENDERER_ACCELERATED));
    if (!s.renderer) {
      if (!options.software) log.write(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
      s.renderer.reset(SDL_CreateRenderer(s.window.get(), -1, flags | SDL_RENDERER_SOFTWARE));
    }
  }
  if (!s.renderer) {
    log.write(std::string("No renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(s.renderer.get(), SDL_BLENDMODE_BLEND);
  d->device_->renderer = s.renderer.get();
  SDL_RendererInfo info;
  // Asked of the renderer itself, since the fallback may have chosen software without the options
  // saying so.
  d->device_->software = SDL_GetRendererInfo(s.renderer.get(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  // Only the token's lifetime matters, not its value. It must exist before makeFrame(), because
  // createTarget() hands it to the frame's deleter, which frees nothing once the token is gone.
  d->device_->alive = std::make_shared<int>(0);
  d->canvas_ = std::make_unique<Canvas>(*d->device_);
  int w = options.width, h = options.height;
  // The window may not have the size asked for, so the frame is fitted to the real one; headless
  // keeps the requested size.
  if (s.window) {
    SDL_GetWindowSizeInPixels(s.window.get(), &d->windowWidth_, &d->windowHeight_);
    const Letterbox box = d->letterbox();
    w = box.width;
    h = box.height;
  }
  if (!d->makeFrame(w, h)) return nullptr;
  return d;
}

// The canvas is unbound first, as the assignment destroys the old frame it points to. The old
// pixels are not carried over. On failure there is no frame and size() is zero.
bool Display::makeFrame(int width, int height) {
  canvas_->bindFrame(nullptr);
  frame_ = createTarget(std::max(1, width), std::max(1, height));
  canvas_->bindFrame(frame_.get());
  return frame_ != nullptr;
}

Vec2 Display::size() const { return frame_ ? frame_->size() : Vec2(0); }

// With a window the frame gets the fitted box, not the size passed in; headless takes the size
// exactly and keeps its frame and pixels if nothing changes.
void Display::resize(int width, int height) {
  if (sdl_->window) {
    SDL_SetWindowSize(sdl_->window.get(), width, height);
    SDL_GetWindowSizeInPixels(sdl_->window.get(), &windowWidth_, &windowHeight_);
    followWindow();
  } else if (Vec2(float(width), float(height)) != size()) {
    makeFrame(width, height);
  }
}

void Display::setFullscreen(bool on) {
  if (!sdl_->window || on == fullscreen()) return;
  if (SDL_SetWindowFullscreen(sdl_->window.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log_.write(std::string("Full screen cannot be ") + (on ? "entered: " : "left: ") + SDL_GetError());
    return;
  }
  // Read at once, so the frame fits before the size event arrives.
  SDL_GetWindowSizeInPixels(sdl_->window.get(), &windowWidth_, &windowHeight_);
  followWindow();
}

bool Display::fullscreen() const {
  // The desktop flag includes the bit of plain full screen, so either mode counts.
  return sdl_->window && (SDL_GetWindowFlags(sdl_->window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

Vec2 Display::windowSize() const {
  return sdl_->window ? Vec2(float(windowWidth_), float(windowHeight_)) : size();
}

// Without a window the box is the whole frame at the origin.
Letterbox Display::letterbox() const {
  if (!sdl_->window) return {0, 0, int(size().x), int(size().y)};
  return Letterbox::fit(windowWidth_, windowHeight_, aspect_);
}

void Display::followWindow() {
  const Letterbox box = letterbox();
  // A box without area, as from a window of size zero, leaves the old frame in place. An unchanged
  // size keeps the frame and its pixels.
  if (box.width > 0 && box.height > 0 && Vec2(float(box.width), float(box.height)) != size()) {
    // The frame may be the canvas's current target: point it back at the new one.
    const Texture* target = canvas_->target();
    makeFrame(box.width, box.height);
    canvas_->setTarget(target);
  }
}

void Display::beginFrame() {
  if (sdl_->window) followWindow();
  canvas_->setTarget(nullptr);
}

void Display::present() {
  // Done before the early return, so headless drawing also reaches the frame here.
  canvas_->flush();
  if (!sdl_->window || !frame_) return;
  SDL_Renderer* r = sdl_->renderer.get();
  // A null target is the window itself.
  SDL_SetRenderTarget(r, nullptr);
  // The bars beside the frame: the dark of the sky's night side, so they read as the window's, not the game's.
  SDL_SetRenderDrawColor(r, 16, 20, 28, 255);
  SDL_RenderClear(r);
  const Letterbox box = letterbox();
  const SDL_Rect shown{box.x, box.y, box.width, box.height};
  // The copy stretches the frame if its size differs from the box. The frame texture blends, so
  // where its alpha is below 1 the bar colour shows through.
  SDL_RenderCopy(r, frame_->handle().texture.get(), nullptr, &shown);
  SDL_RenderPresent(r);
  // The target was changed without the canvas knowing; later batches must land where it expects.
  const Texture* t = canvas_->target() ? canvas_->target() : frame_.get();
  SDL_SetRenderTarget(r, t->handle().texture.get());
}

// Flushing first puts waiting triangles into the result. RGBA32 means bytes in the order R, G, B,
// A on any machine, four per pixel, hence the row length.
Image Display::readTarget(const Texture& texture) {
  canvas_->flush();
  SDL_Renderer* r = sdl_->renderer.get();
  Image out(texture.width(), texture.height());
  SDL_SetRenderTarget(r, texture.handle().texture.get());
  if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, out.bytes().data(), texture.width() * 4) != 0)
    log_.write(std::string("Frame cannot be read back: ") + SDL_GetError());
  const Texture* t = canvas_->target() ? canvas_->target() : frame_.get();
  SDL_SetRenderTarget(r, t->handle().texture.get());
  return out;
}

Image Display::readFrame() { return frame_ ? readTarget(*frame_) : Image(); }

bool Display::screenshot(const std::filesystem::path& file) { return readFrame().savePng(file, log_); }

// Meant for textures from createTarget(), since SDL can bind only those with target access.
Image Display::readTexture(const Texture& texture) { return readTarget(texture); }

std::unique_ptr<Texture> Display::createTarget(int width, int height) {
  SDL_Texture* t = SDL_CreateTexture(sdl_->renderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                                     height);
  if (!t) {
    log_.write("Render texture of " + std::to_string(width) + " x " + std::to_string(height) +
        " pixels cannot be made: " + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  auto handle = std::make_unique<detail::TextureHandle>();
  // The deleter holds the token weakly: it does not keep the renderer alive, and does nothing
  // after the display is gone.
  handle->texture = detail::TexturePtr(t, detail::TextureDeleter{device_->alive});
  return std::make_unique<Texture>(std::move(handle), width, height);
}

std::unique_ptr<Texture> Display::createTexture(const Image& image) {
  SDL_Texture* t = SDL_CreateTexture(sdl_->renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     std::max(1, image.width()), std::max(1, image.height()));
  // Without a texture the upload is not tried. After a failed upload nothing owns the texture yet,
  // so it is destroyed by hand, after the error text has been read.
  if (!t || SDL_UpdateTexture(t, nullptr, image.bytes().data(), image.width() * 4) != 0) {
    log_.write("Texture of " + std::to_string(image.width()) + " x " + std::to_string(image.height()) +
        " pixels cannot be made: " + SDL_GetError());
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto handle = std::make_unique<detail::TextureHandle>();
  handle->texture = detail::TexturePtr(t, detail::TextureDeleter{device_->alive});
  return std::make_unique<Texture>(std::move(handle), image.width(), image.height());
}

// The format has no alpha channel, so the colour's alpha is ignored and the texture is opaque.
std::unique_ptr<Texture> Display::createFlat(int width, int height, const Color& color) {
  width = std::max(1, width);
  height = std::max(1, height);
  SDL_Texture* t = SDL_CreateTexture(sdl_->renderer.get(), SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, width, height);
  auto byte = [](float v) { return Uint32(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  // Colour (1, 0.5, 0) gives bytes 255, 128 and 0, so 0xFFFF8000.
  const Uint32 pixel = 0xFF000000u | byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b);
  const std::vector<Uint32> pixels(std::size_t(width) * height, pixel);
  if (!t || SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4) != 0) {
    log_.write("Flat texture of " + std::to_string(width) + " x " + std::to_string(height) +
        " pixels cannot be made: " + SDL_GetError());
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  auto handle = std::make_unique<detail::TextureHandle>();
  handle->texture = detail::TexturePtr(t, detail::TextureDeleter{device_->alive});
  return std::make_unique<Texture>(std::move(handle), width, height);
}

// The image's bytes go in unconverted, so the texture must have the RGBA32 layout that
// createTexture() gives. Sizes must match exactly; nothing is scaled or cropped.
bool Display::updateTexture(Texture& texture, const Image& image) {
  if (image.width() != texture.width() || image.height() != texture.height()) {
    log_.write("Texture of " + std::to_string(texture.width()) + " x " + std::to_string(texture.height()) +
        " pixels cannot take an image of " + std::to_string(image.width()) + " x " + std::to_string(image.height()));
    return false;
  }
  canvas_->flush();  // triangles waiting to be drawn show the old pixels
  if (SDL_UpdateTexture(texture.handle().texture.get(), nullptr, image.bytes().data(), image.width() * 4) != 0) {
    log_.write(std::string("Texture cannot be filled: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::unique_ptr<Texture> Display::loadTexture(const std::filesystem::path& file) {
  SDL_Texture* t = IMG_LoadTexture(sdl_->renderer.get(), file.string().c_str());
  if (!t) {
    log_.write("Image " + file.string() + " cannot be read: " + IMG_GetError());
    return nullptr;
  }
  int w = 0, h = 0;
  // The decoder chose the size, so it is asked back from SDL.
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  auto handle = std::make_unique<detail::TextureHandle>();
  handle->texture = detail::TexturePtr(t, detail::TextureDeleter{device_->alive});
  return std::make_unique<Texture>(std::move(handle), w, h);
}

// Returns false once a quit event was seen, though the remaining events are still delivered;
// closing is left to the caller. Headless has no events and stays open.
bool Display::pumpEvents(const std::function<void(const WindowEvent&)>& handle) {
  if (!sdl_->window) return true;
  bool open = true;
  // All of them first: a resize among them sets the frame that every pointer position is given in.
  std::vector<SDL_Event> events;
  for (SDL_Event e; SDL_PollEvent(&e);) {
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      windowWidth_ = e.window.data1;
      windowHeight_ = e.window.data2;
    } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
      // Key repeats are ignored, or holding F11 would flip back and forth. The key is not passed
      // on: the second pass drops it.
      setFullscreen(!fullscreen());
    }
    events.push_back(e);
  }
  // Once for the whole batch, so a drag with many size events remakes the frame at most once here.
  followWindow();
  const Letterbox box = letterbox();
  auto inFrame = [&](int x, int y) {
    const Vec2 p = box.toFrame({float(x), float(y)}, size());
    // Clamped to the last pixel: with a box at x = 100 and box and frame 800 wide, window x 950
    // maps to 850 and is given as 799. The inner max keeps the upper bound from going negative
    // when there is no frame.
    return glm::clamp(p, Vec2(0), glm::max(size() - Vec2(1), Vec2(0)));
  };
  // Touches arrive as mouse events too (SDL's default), so fingers need no events of their own here.
  for (const SDL_Event& e : events) {
    WindowEvent out;
    switch (e.type) {
      case SDL_QUIT:
        open = false;
        out.kind = WindowEvent::Kind::Closed;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Here continue moves on to the next event, so the handler is not called.
        if (e.button.button != SDL_BUTTON_LEFT) continue;
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          // A press on the bars is on nothing of the game's.
          pressInside_ = box.contains({float(e.button.x), float(e.button.y)});
          if (!pressInside_) continue;
          out.kind = WindowEvent::Kind::PointerDown;
        } else {
          // pressInside_ outlives the call, as the release may come in a later one. A release is
          // passed on only after a press inside the box, even if the pointer has since left it.
          if (!pressInside_) continue;
          pressInside_ = false;
          out.kind = WindowEvent::Kind::PointerUp;
        }
        out.position = inFrame(e.button.x, e.button.y);
        break;
      case SDL_MOUSEMOTION:
        // Moves are reported with or without a button held, and over the bars too, clamped to the
        // frame's edge.
        out.kind = WindowEvent::Kind::PointerMove;
        out.position = inFrame(e.motion.x, e.motion.y);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.kind = WindowEvent::Kind::FocusGained;
        else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.kind = WindowEvent::Kind::FocusLost;
        else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
          out.kind = WindowEvent::Kind::Hidden;
        else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
          out.kind = WindowEvent::Kind::Shown;
        else continue;
        break;
      default: continue;
    }
    // With an empty handler the queue is still drained and sizes are still followed.
    if (handle) handle(out);
  }
  return open;
}

}  // namespace dw
