#include "engine/input/pointer.h"

#include "engine/runtime/engine.h"

namespace dw {

Pointer& Pointer::of(Engine& engine) { return engine.extensions().get<Pointer>(engine); }

Pointer::Pointer(Engine& engine) {
  engine.addSystem(FramePhase::Input, [this] { latch(); });
}

void Pointer::press(const Vec2& pixel) { queued_.push_back({Kind::Press, pixel}); }
void Pointer::move(const Vec2& pixel) { queued_.push_back({Kind::Move, pixel}); }
void Pointer::release(const Vec2& pixel) { queued_.push_back({Kind::Release, pixel}); }

void Pointer::latch() {
  wentDown_ = wentUp_ = false;
  // A press and a release between two frames both show in the next one: a quick tap is never lost.
  for (const Event& e : queued_) {
    position_ = e.pixel;
    if (e.kind == Kind::Press && !down_) {
      down_ = true;
      wentDown_ = true;
    } else if (e.kind == Kind::Release && down_) {
      down_ = false;
      wentUp_ = true;
    }
  }
  queued_.clear();
  held_ = down_;
  if (captured_) {
    // The captured gesture stays hidden to its end; the frame it ends in reads idle too.
    if (!down_) captured_ = false;
    wentDown_ = wentUp_ = held_ = false;
  }
}

void Pointer::capture() {
  wentDown_ = wentUp_ = held_ = false;
  captured_ = down_;
}

}  // namespace dw
