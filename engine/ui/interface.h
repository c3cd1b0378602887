#pragma once
// The screen-space interface above the world: lays out interface trees, hands the pointer to buttons
// before the world sees it, draws the trees and the immediate-mode buttons after the world. See
// docs/interface.md.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/extensions.h"
#include "engine/ui/rect.h"

namespace dw {
class Canvas;
class Engine;
class Object;
class RenderSystem;
class Scene;
class Texture;
}  // namespace dw

namespace dw::ui {

class Button;
class InterfaceRoot;
class Fonts;
struct DrawContext;
struct VideoClip;

/// An engine extension. Its Input step runs right after the pointer latches: it lays out the live
/// interface trees, works out what the pointer is over and runs button clicks, so every handler of the
/// frame already knows whether a tap belongs to the interface. It draws as the render system's overlay.
///
/// Make it after the render system (it draws through its overlay and shows its pictures) and after a
/// ScriptPlayer, if any (making it makes the pointer, which must come after the script player).
class Interface : public Extension {
 public:
  /// Makes the engine's interface on first call; fonts come from `contentFolder`/fonts and clips from
  /// `contentFolder`/videos. Later calls return it and ignore the folder.
  static Interface& install(Engine& engine, const std::filesystem::path& contentFolder);
  /// The engine's interface, made on first use with the render system's content folder.
  static Interface& of(Engine& engine);
  /// The engine's interface, or null.
  static Interface* find(Engine& engine);

  Interface(Engine& engine, std::filesystem::path contentFolder);
  ~Interface() override;

  /// True when, at the start of this frame, the pointer was over a live button, an element that blocks
  /// input, or an immediate-mode button of the last frame. World input checks it so that a tap meant for
  /// the interface does nothing behind it.
  bool pointerOverInterface() const { return over_; }

  /// The screen size in pixels: the display's frame, or 540 x 960 without a render system (unless set).
  Vec2 screenSize() const;
  /// Pixels at the bottom of the screen that something above the game covers (a banner): the trees are
  /// laid out and scaled into the part above them. 0 until set.
  void setCoveredBottom(float pixels) { coveredBottom_ = pixels; }
  float coveredBottom() const { return coveredBottom_; }
  /// The part of the screen the trees fill: the screen without its covered bottom, in pixels.
  Rect safeRect() const { return safeRectOf(screenSize()); }
  /// Replaces where the screen size comes from (headless tools without a display); null restores it.
  void setScreenSize(std::function<Vec2()> size) { screenSize_ = std::move(size); }

  void setFontFolder(std::filesystem::path folder);
  void setVideoFolder(std::filesystem::path folder);
  const std::filesystem::path& videoFolder() const { return videoFolder_; }

  /// The clip `name` from the videos folder (".gif", then ".webp" when it has no extension), kept once
  /// decoded; null when it cannot be loaded (logged once). Every clip of the folder is decoded on a worker
  /// from the moment the interface is made, so asking for one in play (a screen that opens) waits at most
  /// for what is left of that, not for a decode of its own.
  std::shared_ptr<const VideoClip> clip(std::string_view name);
  /// Text rendering for Text components.
  Fonts& fonts() { return *fonts_; }

  /// Renders every text of `scene`'s interface trees, shown or not yet, as it would show in its
  /// rectangle now, so a screen that opens later in play (a clear screen) draws its letters from ready
  /// textures. Runs by itself as each scene becomes current.
  void prepareText(Scene& scene);

  /// Lays out the trees and takes the pointer; the Input step calls it.
  void processInput();
  /// Draws the trees, then the immediate-mode buttons; the render system's overlay calls it.
  void draw(Canvas& canvas);

  /// Live interface roots report here as they come and go (InterfaceRoot's enabled and disabled).
  void rootLive(InterfaceRoot& root);
  void rootGone(InterfaceRoot& root);

  /// The immediate-mode button behind ui::button.
  bool immediateButton(std::string_view label, const Rect& pixels);

 private:
  struct Tree {
    InterfaceRoot* root;
    float scale;
  };
  std::vector<Tree> trees();
  Rect safeRectOf(const Vec2& screen) const;
  // `root`: the top of a tree, whose own scale is its root's scaleFactor, not a squish of its rectangle.
  void collectTargets(Object& object, const Rect& parent, float scale, bool root = false);
  void drawObject(Object& object, const Rect& parent, DrawContext ctx, bool root = false);
  void drawImmediate(Canvas& canvas);
  void prepareObject(Object& object, const Rect& parent, DrawContext ctx);
  const Texture* label(std::string_view text, int pixels);
  void hookOverlay();

  Engine* engine_;
  RenderSystem* render_ = nullptr;
  std::vector<Ref<InterfaceRoot>> roots_;  // live roots, in the order they became live
  int overlay_ = 0;
  bool removeOverlayOnExit_ = false;
  std::filesystem::path videoFolder_;
  std::function<Vec2()> screenSize_;
  float coveredBottom_ = 0;
  std::unique_ptr<Fonts> fonts_;
  std::map<std::string, std::shared_ptr<const VideoClip>, std::less<>> clips_;  // null: known missing
  struct Decoded {
    std::shared_ptr<const VideoClip> clip;
    std::string error;  // why clip is null
  };
  using Prefetched = std::map<std::filesystem::path, Decoded>;
  void prefetchClips();
  std::future<Prefetched> prefetch_;  // the folder's clips being decoded; taken at the first clip()
  Prefetched prefetched_;             // by file, until asked for

  // What takes the pointer this frame, bottom to top; a null button is an element that only blocks.
  struct Target {
    Rect rect;
    Ref<Button> button;
  };
  std::vector<Target> targets_;
  Ref<Button> pressed_;  // the button the pointer went down on, until it goes up
  bool over_ = false;

  struct Immediate {
    std::string key, label;
    Rect rect;
    bool held;
  };
  std::vector<Immediate> immediate_;       // called this frame, drawn at its end
  std::vector<Immediate> lastImmediate_;   // last frame's: they take the pointer this frame
  std::map<std::string, int, std::less<>> labelUses_;
  std::string immediatePressed_;
  struct Label {
    std::unique_ptr<Texture> texture;
    std::uint64_t usedInFrame;
  };
  std::map<std::string, Label, std::less<>> labels_;
};

}  // namespace dw::ui
