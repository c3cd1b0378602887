/*
 * Shows queued toasts one after another, timed by the engine clock's real time. The front of the
 * queue moves into current_, which is what the overlays see and draw.
 */
#include "platform/notifications/notification_toast.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/scene/routine_scheduler.h"

namespace dw::platform {

NotificationToast::NotificationToast(const Clock& clock, const double& seconds, ScreenOverlays& overlays)
    : clock_(clock), seconds_(seconds), overlays_(overlays) {
  overlays_.add(*this, OverlayDepth::Toast);
}

NotificationToast::~NotificationToast() { overlays_.remove(*this); }

void NotificationToast::push(Toast toast) {
  queue_.push_back(std::move(toast));
  if (!current_) tick();
}

void NotificationToast::tick() {
  // The duration is read afresh on each call. A toast shown at 10.0 for 4 s goes at 14.0, the
  // tolerance absorbing rounding.
  if (current_ && clock_.realTime() + RoutineScheduler::timeTolerance < since_ + seconds_) return;
  current_.reset();
  if (queue_.empty()) return;
  current_ = std::move(queue_.front());
  queue_.pop_front();
  // Time counts from appearing, not from being pushed, so waiting costs a toast nothing.
  since_ = clock_.realTime();
}

ScreenRect NotificationToast::rectOn(const Vec2& screen) {
  // At 1920x1080 the margin is 32.4 and the box 1855.2 by 118.8.
  const float margin = 0.03f * std::min(screen.x, screen.y);
  return {{margin, margin}, {screen.x - 2 * margin, 0.11f * screen.y}};
}

// Reads current_ unchecked, so call it only while onScreen() is true.
void NotificationToast::draw(OverlayCanvas& canvas, const Vec2& screen) const {
  const ScreenRect box = rectOn(screen);
  canvas.fillRect(box, Color{0.98f, 0.98f, 0.98f, 0.96f});
  const float line = box.size.y / 2;
  canvas.drawText(current_->title, {box.origin, {box.size.x, line}}, 0.45f * line, Color{0.1f, 0.1f, 0.1f, 1});
  canvas.drawText(current_->text, {{box.origin.x, box.origin.y + line}, {box.size.x, line}}, 0.38f * line,
                  Color{0.3f, 0.3f, 0.3f, 1});
}

}  // namespace dw::platform
