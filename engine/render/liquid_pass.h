#pragma once
// Water drops drawn as one body of liquid: each drop adds a soft blob to a coarse field, the field is cut
// at a threshold into a body with a smooth edge, and the body is shaded from the field's slope (a light
// line where it meets the air above, a darker depth below) and copied onto the target as one texture.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace dw {

class Canvas;
class Display;
class Texture;

/// How a body of liquid looks: drops with the same look melt into one body.
struct LiquidLook {
  Color fill;     ///< the body's colour just under its surface
  Color surface;  ///< the line along the surface where it meets the air above
  bool still = false;  ///< frozen: the surface line does not ripple
  friend bool operator==(const LiquidLook&, const LiquidLook&) = default;
};

/// Owned by the render system; one pass serves every view, one view at a time: begin(), add() the
/// drops, draw() where the body belongs among the other pieces. Pixels are those of the current target.
class LiquidPass {
 public:
  explicit LiquidPass(Display& display);
  ~LiquidPass();
  LiquidPass(const LiquidPass&) = delete;
  LiquidPass& operator=(const LiquidPass&) = delete;

  /// How far a drop's blob reaches, in drop radii; a lone drop's body is its own disc.
  static constexpr float reachPerRadius = 2.5f;

  /// Forgets the drops of the last view. `time` (seconds) moves the surface's ripple.
  void begin(double time);
  /// One drop: its centre and radius in pixels of the target.
  void add(const Vec2& centre, float radius, const LiquidLook& look);
  bool empty() const { return drops_.empty(); }
  /// Draws every body gathered since begin() onto the canvas's current target.
  void draw(Canvas& canvas);

  /// Milliseconds spent in draw() since the last resetTime (field, shading, upload and copy).
  double milliseconds() const { return ms_; }
  void resetTime() { ms_ = 0; }
  /// Bodies (one per look) drawn by the last draw().
  int lastBodies() const { return bodies_; }

 private:
  struct Drop {
    Vec2 centre;
    float radius;
    int look;  // index into looks_
  };
  void drawBody(Canvas& canvas, int look);

  Display* display_;
  std::vector<LiquidLook> looks_;
  std::vector<Drop> drops_;
  std::vector<float> field_;       // samples on a grid of cells of cell_ pixels
  std::vector<std::uint32_t> argb_;  // the shaded body, 0xAARRGGBB straight alpha
  std::vector<float> minField_;    // per field sample: the lowest field near it
  std::vector<float> inside_;      // scratch for minField_
  std::vector<std::uint8_t> cellKind_;  // per field cell: air, bulk or edge
  std::vector<int> top_;           // per pixel column: the row where the body under it begins
  std::vector<float> ripple_;      // per pixel column: the surface line's width there
  std::vector<std::uint32_t> depthColours_;  // the body's colour by pixels below its surface
  std::unique_ptr<Texture> texture_;  // the body's pixels on their way to the target
  double time_ = 0;
  double ms_ = 0;
  int bodies_ = 0;
};

}  // namespace dw
