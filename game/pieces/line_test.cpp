/*
 * Copies the anchors' world positions, shifted along z, into the object's LineRenderer each frame.
 * The first frame finds the renderer and sizes its points; without one, lr stays empty and onFrame
 * does nothing.
 */
#include "game/pieces/line_test.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

namespace dw::game {

void LineTest::describe(dw::TypeBuilder<LineTest>& t) { t.field("targetPos", &LineTest::targetPos); }

void LineTest::onFirstFrame() {
  dw::LineRenderer* line = object().getComponent<dw::LineRenderer>();
  if (!line) {
    log().write("LineTest on \"" + object().name() + "\": no LineRenderer on the object");
    return;
  }
  lr = line->ref<dw::LineRenderer>();
  // onFrame writes points by index and relies on this size. Points added here start at the
  // object's own position.
  line->points.resize(anchorCount, object().transform().position());
}

void LineTest::onFrame() {
  dw::LineRenderer* line = lr.get();
  if (!line) return;
  // A missing anchor leaves its point where it was, so the line keeps its four points.
  bool complete = targetPos.size() >= anchorCount;
  // Bounded by the shorter of the two: anchors past the fourth are ignored, and a list of two
  // updates points 0 and 1 and counts as incomplete.
  for (std::size_t i = 0; i < std::min(anchorCount, targetPos.size()); ++i) {
    if (dw::Object* anchor = targetPos[i].get())
      line->points[i] = anchor->transform().position() + dw::Vec3(0.0f, 0.0f, depthOffset);
    else
      complete = false;
  }
  if (!complete && !reportedAnchors_) {
    reportedAnchors_ = true;
    log().write("LineTest on \"" + object().name() + "\": needs " + std::to_string(anchorCount) + " anchors in targetPos");
  }
}

}  // namespace dw::game
