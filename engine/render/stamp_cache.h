#pragma once
// Round paper pieces (water drops above all) drawn once into small textures and then copied: the
// software renderer copies a texture many times faster than it fills the same circle again.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/math.h"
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
  static constexpr float kMaxRadius = 96;

  /// A square texture with a paper disc of `radius` pixels in `style` (shadow ignored) centred in it;
  /// null when the radius is out of range, the style is see-through, or no texture can be made. Radii are rounded to a quarter pixel.
  const Texture* disc(float radius, const PaperStyle& style);
  /// A square texture of the same size as disc(radius, ...) with the shadow of such a disc in it (its
  /// colour and opacity baked in: a copy with a tint would leave the renderer's quick path).
  const Texture* shadow(float radius, float opacity);
  /// Draws the disc (and its shadow, if the style has one) centred at `centre`, pixel-aligned; false when
  /// no stamp could be had, so the caller draws it directly.
  bool drawDisc(const Vec2& centre, float radius, const PaperStyle& style);
  /// Stamps held now.
  std::size_t size() const { return stamps_.size(); }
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
  Display* display_;
  std::unordered_map<Key, std::unique_ptr<Texture>, KeyHash> stamps_;
  std::size_t pixels_ = 0;  // held by all stamps together
  std::uint64_t generation_ = 0;  // grows at each clear
};

}  // namespace dw
