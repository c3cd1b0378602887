#pragma once
// The Draw phase: sky, the main camera's view of the world, cameras that draw into textures, then the
// interface on top, then the frame is shown. See docs/drawing.md.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/palette.h"
#include "engine/scene/extensions.h"

namespace dw {

class Camera;
class CameraTarget;
class Canvas;
class Display;
class Drawable;
class Engine;
class ImageCache;
class LiquidPass;
class Object;
class Scene;
class StampCache;
class FlatStamps;
class Texture;

/// An engine extension; install() adds its step to the engine's Draw phase. The display must outlive the
/// engine.
class RenderSystem : public Extension {
 public:
  /// Makes the engine's render system on first call, adding its Draw step; later calls return it and
  /// ignore their arguments. Sprite pictures come from `contentFolder`/images.
  static RenderSystem& install(Engine& engine, Display& display, const std::filesystem::path& contentFolder);
  /// The engine's render system, or null before install.
  static RenderSystem* find(Engine& engine);

  RenderSystem(Engine& engine, Display& display, std::filesystem::path imagesFolder);
  ~RenderSystem() override;

  Color skyTop = palette::skyTop;        ///< sky colour at the top edge of every view
  Color skyBottom = palette::skyBottom;  ///< sky colour at the bottom edge
  /// On by default. Off: the Draw step draws nothing, for a headless run that only wants a picture now
  /// and then (it calls drawFrame itself just before the screenshot).
  bool drawEveryFrame = true;
  /// Off by default. On: every view of the world draws its pieces only as the flat shadows they cast,
  /// offset as the light throws them, without fill, outline or lit edge (a debug look). ShadowsOnlyLook
  /// turns it on while it is live.
  bool shadowsOnly = false;

  /// Adds a drawing step that runs after the world, in pixels of the screen (the interface draws here).
  /// Steps run in the order added. Returns an id for removeOverlay.
  int addOverlay(std::function<void(Canvas&)> draw);
  void removeOverlay(int id);
  /// Objects for which `hidden` says true are never drawn (the app hides trigger volumes this way);
  /// null shows everything.
  void setHidden(std::function<bool(const Object&)> hidden);

  /// One frame: sky, main view, texture cameras, overlays, present. The Draw step calls it.
  void drawFrame();
  /// Draws the live drawables of `scene` as `camera` sees them, farthest first, into the canvas's current
  /// target (without the sky).
  void drawWorld(Scene& scene, const Camera& camera);

  /// Live camera targets report here as they come and go (CameraTarget's enabled and disabled).
  void targetLive(CameraTarget& target);
  void targetGone(CameraTarget& target);

  Display& display() { return *display_; }
  /// Pictures for sprites.
  ImageCache& images() { return *images_; }
  /// Round pieces kept as textures.
  StampCache& stamps() { return *stamps_; }
  /// The interface's cards and see-through fills kept as textures.
  FlatStamps& flatStamps() { return *flatStamps_; }
  /// Water drops drawn as one body of liquid.
  LiquidPass& liquid() { return *liquid_; }
  /// Drawables drawn by the last drawWorld (after culling by the hidden filter, not by the screen).
  int lastDrawnCount() const { return lastDrawn_; }

 private:
  void drawSky();
  /// The sky gradient at `width` x `height`, drawn once per size; null when no texture can be made.
  const Texture* skyOf(int width, int height);
  /// Makes the skies and camera textures that `scene`'s cameras draw into, shown yet or not.
  void prepare(Scene& scene);
  static Vec2 textureSize(const CameraTarget& target);
  void collect(Scene& scene);

  Engine* engine_;
  Display* display_;
  std::unique_ptr<ImageCache> images_;
  std::unique_ptr<StampCache> stamps_;
  std::unique_ptr<FlatStamps> flatStamps_;
  std::unique_ptr<LiquidPass> liquid_;
  // The sky drawn once per target size and copied each frame; remade when its colours change.
  std::map<std::pair<int, int>, std::unique_ptr<Texture>> skies_;
  Color skyTopDrawn_, skyBottomDrawn_;
  std::function<bool(const Object&)> hidden_;
  std::vector<std::pair<int, std::function<void(Canvas&)>>> overlays_;
  int nextOverlay_ = 1;
  std::vector<Drawable*> drawables_;  // the live drawables of the frame, gathered once
  std::vector<Ref<CameraTarget>> targets_;  // live camera targets, in the order they became live
  bool collected_ = false;
  struct Sorted {
    float depth;
    Drawable* drawable;
    bool liquid;  // gathered into the liquid pass
  };
  std::vector<Sorted> order_;
  int lastDrawn_ = 0;
};

}  // namespace dw
