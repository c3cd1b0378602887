#pragma once
// Flat shapes of the interface (cards, their soft shadows, rounded buttons, see-through backdrops) drawn
// once into textures and copied while they stay the same. The software renderer blends every pixel of a
// see-through fill on each frame, several times slower than it copies a texture, and a card's shadow is
// three such fills laid over each other.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/paper_shape.h"

namespace dw {

class Display;
class Texture;

/// One fill of a flat shape: the pixels inside the convex `outer` and outside the convex `hole` (empty for
/// none) in one colour, as Canvas::convex and Canvas::outline fill them.
struct FlatLayer {
  std::vector<Vec2> outer;  ///< pixels of the current target
  std::vector<Vec2> hole;
  Color color;
};

/// Owned by the render system. Layers drawn from a stamp look as the canvas draws them to within a level
/// or two of a channel.
class FlatStamps {
 public:
  explicit FlatStamps(Display& display);
  ~FlatStamps();
  FlatStamps(const FlatStamps&) = delete;
  FlatStamps& operator=(const FlatStamps&) = delete;

  /// Draws `layers` in order from a stamp of their own once they were asked for exactly so (same
  /// places, colours and target) on the previous frame too; false the first time, while they change
  /// (a card popping in, a fade), with a renderer that fills as fast as it copies, or past the memory
  /// budget, so the caller draws them itself.
  bool draw(std::span<const FlatLayer> layers);
  /// Fills the pixels of the axis-aligned rectangle `min`..`max` whose centres lie in it with a
  /// see-through `color`, as Canvas::fillRect does, by copying a flat texture tinted with its opacity:
  /// as quick in a fade as standing still. False with a renderer that fills as fast, so the caller fills it.
  bool fillRect(const Vec2& min, const Vec2& max, const Color& color);
  /// Makes the flat texture that fillRect copies for `color` over `w` x `h` pixels now, while a scene
  /// loads, instead of in the frame its backdrop first shows.
  void prepareFill(const Color& color, int w, int h);
  /// Ends a frame: stamps not asked for during it are let go. The render system calls it once a frame.
  void endFrame();
  /// Stamps held now, with a texture or still waiting for a second sight.
  std::size_t size() const { return stamps_.size(); }
  void clear();

 private:
  struct Stamp {
    std::vector<FlatLayer> layers;
    Vec2 targetSize{0, 0};
    std::unique_ptr<Texture> texture;  // null until the second sight
    Vec2 at{0, 0};                     // whole pixels of the target where the texture's top left goes
    Vec4 middleBox{0, 0, 0, 0};        // x0, y0, x1, y1 in pixels of the texture: one colour, drawn apart
    Color middle;                      // its colour; opaque ones are filled, see-through ones copied flat
    std::uint64_t lastFrame = 0;
    std::size_t pixels() const;
  };
  bool makeStamp(Stamp& stamp);
  /// The flat texture of colour `rgb` (opacity ignored), at least `w` x `h`.
  const Texture* flat(const Color& rgb, int w, int h);
  void copyFlat(const Color& color, const Vec2& at, int w, int h);

  Display* display_;
  std::unordered_map<std::size_t, Stamp> stamps_;  // by a hash of the layers and the target size
  std::unordered_map<std::uint32_t, std::unique_ptr<Texture>> flats_;  // by 0xRRGGBB
  PaperPixels painted_;
  std::size_t pixels_ = 0;  // held by the stamps' textures
  std::size_t paintedThisFrame_ = 0;  // pixels of the stamps made in this frame
  std::uint64_t frame_ = 1;
};

}  // namespace dw
