#pragma once
// Where frames are drawn: a resizable portrait window, or an off-screen frame for headless runs and tests.
// Either way the frame is kept after it is shown, so a screenshot is the last frame drawn. In a window the
// frame keeps the game's aspect: it is drawn at the largest size that fits, centred between bars, and
// pointer positions are handed on in the frame's pixels.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace dw {

namespace detail {
struct RenderDevice;
}

struct DisplayOptions {
  bool headless = false;          ///< no window at all: software drawing off screen, no video driver needed
  int width = 540;                ///< frame width in pixels (the window's size at start; it may be resized)
  int height = 960;               ///< frame height in pixels; width / height is the game's aspect, kept in a window
  bool fullscreen = false;        ///< window only: start full screen (F11 toggles it)
  std::string title = "Driftwake";  ///< window title
  bool software = false;          ///< window only: SDL's software renderer instead of the accelerated one
  bool vsync = true;              ///< window only: present() waits for the screen's refresh
};

/// Something that happened to the window, for the app to pass on (to the pointer, the engine's focus).
struct WindowEvent {
  enum class Kind {
    PointerDown,  ///< left mouse button pressed or finger touched
    PointerMove,  ///< the mouse or finger moved
    PointerUp,    ///< button released or finger lifted
    FocusGained,
    FocusLost,
    Hidden,       ///< minimised or hidden: the app counts as paused
    Shown,        ///< back from Hidden (also sent once when the window first shows)
    Closed,       ///< the player closed the window
  };
  Kind kind = Kind::PointerMove;
  Vec2 position{0, 0};  ///< pointer events: pixels of the frame from its top left
};

/// Where a frame of the game's aspect sits in a window: the largest rectangle of that aspect that fits,
/// centred, in whole pixels. `aspect` is width / height.
struct Letterbox {
  int x = 0, y = 0, width = 0, height = 0;
  static Letterbox fit(int windowWidth, int windowHeight, float aspect);
  /// A window pixel in the frame's pixels, for a frame of `frame` pixels shown in this rectangle.
  Vec2 toFrame(const Vec2& windowPixel, const Vec2& frame) const;
  bool contains(const Vec2& windowPixel) const;
};

/// Made with open(); the app owns it and must keep it alive while anything draws (declare it before the
/// engine). Textures it made may outlive it, drawing nothing.
class Display {
 public:
  /// A window, or the headless frame; null with one line to `log` when SDL cannot make one. Its trouble
  /// later is told to `log` too, which must outlive it.
  static std::unique_ptr<Display> open(Log& log, const DisplayOptions& options = {});
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  /// The log its trouble is told to.
  Log& log() const { return log_; }
  /// True when there is no window.
  bool headless() const { return headless_; }
  /// Frame size in pixels (the window's drawable size; the same as pointer coordinates, as the window
  /// does not ask for high-density pixels).
  Vec2 size() const;
  /// Changes the frame size: the window's size (the frame follows at the game's aspect), or the headless
  /// frame's at once.
  void resize(int width, int height);
  /// Window only: full screen on the desktop's display, or back to the window (F11 toggles it).
  void setFullscreen(bool on);
  bool fullscreen() const;
  /// The window's size in pixels (headless: the frame's).
  Vec2 windowSize() const;
  /// Where the frame is shown in the window (headless: all of the frame).
  Letterbox letterbox() const;

  /// Drawing into the frame or a render texture.
  Canvas& canvas() { return *canvas_; }
  /// Starts a frame: follows a window resize and points the canvas at the frame.
  void beginFrame();
  /// Shows the frame in the window (headless: only finishes drawing). The frame stays readable.
  void present();

  /// The last frame drawn, read back from the renderer.
  Image readFrame();
  /// Writes the last frame drawn as a PNG; false, with one log line, when it cannot.
  bool screenshot(const std::filesystem::path& file);
  /// The pixels of a texture this display made (a camera's render texture, say).
  Image readTexture(const Texture& texture);

  /// A texture that the canvas can draw into (setTarget) and sprites can show; null with a log line when
  /// the renderer refuses the size.
  std::unique_ptr<Texture> createTarget(int width, int height);
  /// A texture holding a copy of `image` (text, a video frame), smoothly scaled when drawn larger or
  /// smaller; not a target. Null with a log line when the renderer refuses it.
  std::unique_ptr<Texture> createTexture(const Image& image);
  /// A texture of one colour (its opacity ignored) and no alpha channel, for see-through fills copied
  /// with a tint's opacity, which the software renderer blends several times faster than a texture whose
  /// pixels carry their own opacity. Null with a log line when the renderer refuses it.
  std::unique_ptr<Texture> createFlat(int width, int height, const Color& color);
  /// Replaces the pixels of a texture made by createTexture with `image` of the same size (anything
  /// drawn with the old pixels is flushed first); false, with a log line, when the sizes differ or SDL
  /// refuses.
  bool updateTexture(Texture& texture, const Image& image);
  /// A picture file as a texture, via SDL2_image; null with a log line naming the file when it cannot be read.
  std::unique_ptr<Texture> loadTexture(const std::filesystem::path& file);

  /// Drains the window's events, handing each to `handle` (if any) in the engine's terms; false once the
  /// window was closed. A resize remakes the frame at once, at the game's aspect, so the frame size and
  /// the pointer positions handed on agree before the next frame runs. Presses in the bars beside the
  /// frame are not handed on (nor their release); moves are held to the frame's edge. Headless: nothing
  /// happens and it is always true.
  bool pumpEvents(const std::function<void(const WindowEvent&)>& handle = nullptr);

 private:
  explicit Display(Log& log);
  bool makeFrame(int width, int height);
  void followWindow();
  Image readTarget(const Texture& texture);

  struct Sdl;
  Log& log_;
  std::unique_ptr<Sdl> sdl_;
  std::unique_ptr<detail::RenderDevice> device_;
  std::unique_ptr<Canvas> canvas_;
  std::unique_ptr<Texture> frame_;
  bool headless_ = false;
  float aspect_ = 540.0f / 960.0f;  // the game's width / height
  int windowWidth_ = 0, windowHeight_ = 0;  // window pixels, as the last size event (or open) said
  bool pressInside_ = false;        // the pointer went down on the frame, so its release is handed on
};

}  // namespace dw
