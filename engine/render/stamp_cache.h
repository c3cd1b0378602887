#pragma once
// Paper pieces drawn once into textures and then copied: round ones (water drops above all) by size and
// style, and any piece that holds still on screen. The software renderer copies a texture many times
// faster than it fills, shades and outlines the same shape again.

#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/opaque_bands.h"
#include "engine/render/paper_shape.h"

namespace dw {

class Display;
class Texture;

/// Owned by the render system. Textures it hands out stay valid until clear() or until the next stamp
/// would go over its memory budget (then it starts afresh), so use them at once.
class StampCache {
 public:
  explicit StampCache(Display& display);
  ~StampCache();
  StampCache(const StampCache&) = delete;
  StampCache& operator=(const StampCache&) = delete;

  /// Largest radius in pixels worth a stamp; bigger discs are cheaper drawn directly.
  static constexpr float maxRadius = 96;

  /// A square texture with a paper disc of `radius` pixels in `style` (shadow ignored) centred in it;
  /// null when the radius is out of range, the style is see-through, or no texture can be made. Radii are rounded to a quarter pixel.
  const Texture* disc(float radius, const PaperStyle& style);
  /// A square texture of the same size as disc(radius, ...) with the shadow of such a disc in it (its
  /// colour and opacity baked in: a copy with a tint would leave the renderer's quick path).
  const Texture* shadow(float radius, float opacity);
  /// Draws the disc (and its shadow, if the style has one) centred at `centre`, pixel-aligned; false when
  /// no stamp could be had, so the caller draws it directly.
  bool drawDisc(const Vec2& centre, float radius, const PaperStyle& style);
  /// Draws a piece (a positively wound convex outline in pixels of the current target, shadow and all)
  /// as paintPaperShape paints it: from a stamp of its own once it was asked for at exactly this place,
  /// size and style on the previous frame too, else painted afresh. False with a renderer that draws
  /// shapes as fast as it copies, or for a huge piece, so the caller draws it directly.
  bool drawPiece(std::span<const Vec2> outline, const PaperStyle& style);
  /// Ends a frame: pieces not asked for during it are let go. The render system calls it once a frame.
  void endFrame();
  /// Disc and shadow stamps held now.
  std::size_t size() const { return stamps_.size(); }
  /// Pieces remembered now, with a stamp or still waiting for a second sight.
  std::size_t pieces() const { return pieces_.size(); }
  void clear();

 private:
  struct Key {
    int radius;  // quarter pixels
    std::uint32_t fill, outline;
    int outlineWidth, bevel;  // quarter pixels
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const;
  };
  struct Piece {
    std::vector<Vec2> outline;
    PaperStyle style;
    Vec2 targetSize{0, 0};
    std::unique_ptr<Texture> texture;  // null until the second sight
    Vec2 at{0, 0};                     // whole pixels of the target where the texture's top left goes
    // A see-through middle of one colour, copied from a flat texture with its opacity as the tint, which
    // the software renderer blends several times faster; the texture then gives only the rim around it.
    std::unique_ptr<Texture> middle;
    Vec4 middleBox{0, 0, 0, 0};  // x0, y0, x1, y1 in pixels of the texture
    float middleOpacity = 0;
    std::vector<OpaqueBand> bands;  // without a see-through middle: the rows of the texture and their opaque runs
    std::uint64_t firstFrame = 0, lastFrame = 0;
    bool same(std::span<const Vec2> o, const PaperStyle& s, const Vec2& size) const;
    std::size_t pixels() const;  // held by its textures
  };
  /// Paints a still piece into a stamp of its own.
  bool makePieceStamp(Piece& piece);
  /// Paints a piece seen for the first time, or moving, into the scratch texture and copies it from there.
  bool drawPainted(std::span<const Vec2> outline, const PaperStyle& style);
  /// Largest piece painted afresh (pixels); bigger ones are drawn directly.
  static constexpr std::size_t maxPainted = std::size_t(1) << 20;
  Display* display_;
  std::unordered_map<Key, std::unique_ptr<Texture>, KeyHash> stamps_;
  std::unordered_map<std::size_t, Piece> pieces_;  // by a hash of outline, style and target size
  std::unique_ptr<Texture> scratch_;               // pieces painted this frame pass through it
  PaperPixels painted_;
  std::vector<Vec2> points_;
  std::size_t piecePixels_ = 0;                    // held by the pieces' stamps
  std::uint64_t frame_ = 0;
  std::size_t pixels_ = 0;  // held by all stamps together
  std::uint64_t generation_ = 0;  // grows at each clear
};

}  // namespace dw
