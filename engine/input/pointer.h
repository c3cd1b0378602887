#pragma once
// The primary pointer: mouse and touch as one, sampled once per frame.

#include <vector>

#include "engine/core/math.h"
#include "engine/scene/extensions.h"

namespace dw {

class Engine;

/// What the pointer did, fed by the window's events or by scripted play between frames, and latched at
/// the start of each frame (the Input phase), so every handler of one frame sees the same answers.
class Pointer : public Extension {
 public:
  /// The engine's pointer, made on first use; it latches its events in the engine's Input phase.
  static Pointer& of(Engine& engine);
  explicit Pointer(Engine& engine);

  // Feeding, between frames. Positions are pixels from the top left of the screen.

  /// The pointer went down (mouse button pressed, finger touched) at `pixel`.
  void press(const Vec2& pixel);
  /// The pointer moved to `pixel`.
  void move(const Vec2& pixel);
  /// The pointer went up (button released, finger lifted) at `pixel`.
  void release(const Vec2& pixel);

  // Queries, valid for the current frame.

  /// True in the frame in which the pointer went down.
  bool wentDown() const { return wentDown_; }
  /// True while the pointer is down, including the frame it went down in (and not the one it went up in).
  bool held() const { return held_; }
  /// True in the frame in which the pointer went up.
  bool wentUp() const { return wentUp_; }
  /// Where the pointer is (or last was), in pixels from the top left.
  Vec2 position() const { return position_; }

  /// Takes the current gesture away from the game: this frame reads idle, and so does every later frame
  /// until the pointer has gone up. Screen overlays (a full-screen ad, a dialog) call it right after the
  /// latch, before the interface and the world read the pointer.
  void capture();
  /// True while a captured gesture has not ended.
  bool captured() const { return captured_; }

  /// Applies the events fed since the last frame; the engine calls it at the start of each frame.
  void latch();

 private:
  enum class Kind { Press, Move, Release };
  struct Event {
    Kind kind;
    Vec2 pixel;
  };
  std::vector<Event> queued_;
  bool wentDown_ = false, held_ = false, wentUp_ = false, down_ = false;
  bool captured_ = false;  // the gesture under way belongs to an overlay
  Vec2 position_{0, 0};
};

}  // namespace dw
