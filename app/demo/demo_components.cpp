/*
 * Demo behaviour built on the engine's component callbacks: one component turns its object each
 * frame, one logs that object's angle from a routine and can reverse it, and one fills a grid with
 * copies of a template. The describe functions bind field and handler names to the members.
 */
#include "app/demo/demo_components.h"

#include <cstdio>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/type_builder.h"

namespace dw {

void DemoSpinner::describe(TypeBuilder<DemoSpinner>& t) { t.field("degreesPerSecond", &DemoSpinner::degreesPerSecond); }

void DemoSpinner::onFrame() {
  Transform& tr = object().transform();
  const float step = degreesPerSecond * static_cast<float>(time().deltaTime());
  // Scaling by the frame's time keeps the speed independent of the frame rate: 90 degrees per
  // second over a 0.02 s frame is a step of 1.8 degrees.
  tr.setLocalRotation(quatFromEuler({0, 0, step}) * tr.localRotation());
}

void DemoReport::describe(TypeBuilder<DemoReport>& t) {
  t.field("spinner", &DemoReport::spinner);
  t.field("interval", &DemoReport::interval);
  t.handler("OnDemoButton", &DemoReport::OnDemoButton);
}

void DemoReport::OnDemoButton() {
  log().write("demo: button pressed");
  if (DemoSpinner* s = spinner.get()) s->degreesPerSecond = -s->degreesPerSecond;
}

void DemoReport::onEnabled() { startRoutine(&DemoReport::Report); }

Routine DemoReport::Report() {
  for (;;) {
    // interval is read again each round, so a change takes effect from the next wait.
    co_await waitSeconds(interval);
    ++lines_;
    if (DemoSpinner* s = spinner.get()) {
      char line[96];
      std::snprintf(line, sizeof line, "demo: %.1f s, spinner at %.0f degrees", time().time(),
                    s->object().transform().localEulerAngles().z);
      log().write(line);
    }
  }
}

void DemoReport::onQuit() {
  log().write("demo: quit after " + std::to_string(time().frameCount()) + " frames and " + std::to_string(lines_) +
      " report lines");
}

void DemoPour::describe(TypeBuilder<DemoPour>& t) {
  t.field("drop", &DemoPour::drop);
  t.field("count", &DemoPour::count);
  t.field("columns", &DemoPour::columns);
  t.field("spacing", &DemoPour::spacing);
  t.field("origin", &DemoPour::origin);
}

void DemoPour::onCreated() {
  Object* original = drop.get();
  // columns divides below, so zero must stop here.
  if (!original || columns <= 0) return;
  for (int i = 0; i < count; ++i) {
    // With 15 columns and spacing 0.52, copy 17 is in row 1, column 2: x is 2 * 0.52 plus the odd
    // row's shift of 0.104, 1.144 from origin, and y is 0.546.
    const int row = i / columns;
    const Vec3 local = origin + Vec3(spacing * static_cast<float>(i % columns) + (row % 2) * spacing * 0.2f,
                                     spacing * 1.05f * static_cast<float>(row), 0);
    Object& copy = scene().instantiate(*original, object().transform().transformPoint(local), identityRotation());
    copy.setParent(&object());
    // Switched on explicitly because the template itself is usually inactive.
    copy.setActive(true);
  }
}

void registerDemoComponents(dw::ComponentRegistry& types) {
  registerComponent<DemoSpinner>(types, "DemoSpinner");
  registerComponent<DemoReport>(types, "DemoReport");
  registerComponent<DemoPour>(types, "DemoPour");
}

}  // namespace dw
