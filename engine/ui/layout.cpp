/*
 * Works out the scale of an interface tree and, with it, the pixel rectangle of an element inside
 * its parent's.
 */
#include "engine/ui/layout.h"

#include <algorithm>

#include "engine/runtime/engine.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/interface.h"

namespace dw::ui {

float InterfaceRoot::scaleFor(const Vec2& screen) const {
  // The smaller ratio wins: 540 x 960 on a 1080 x 2400 screen gives min(2, 2.5) = 2. The floor of
  // 1 keeps an empty reference size from dividing by zero.
  const float fit = std::min(screen.x / std::max(1.0f, referenceSize.x), screen.y / std::max(1.0f, referenceSize.y));
  return fit * scaleFactor;
}

void InterfaceRoot::onEnabled() {
  if (Interface* ui = Interface::find(engine())) ui->rootLive(*this);
}

void InterfaceRoot::onDisabled() {
  if (Interface* ui = Interface::find(engine())) ui->rootGone(*this);
}

void InterfaceRoot::describe(TypeBuilder<InterfaceRoot>& t) {
  t.field("referenceSize", &InterfaceRoot::referenceSize);
  t.field("scaleFactor", &InterfaceRoot::scaleFactor);
  t.field("order", &InterfaceRoot::order);
}

Rect Layout::place(const Rect& parent, float scale) const {
  const Vec2 span = (anchorMax - anchorMin) * parent.size();
  const Vec2 own = span + size * scale;
  // With the anchors apart, the pivot also picks the point between them. The defaults in a 1000 x
  // 500 parent at (0, 0) and scale 2 give a 200 x 200 rectangle at (400, 150).
  const Vec2 anchorPoint = parent.min() + parent.size() * glm::mix(anchorMin, anchorMax, pivot);
  const Vec2 min = anchorPoint + position * scale - own * pivot;
  return {min.x, min.y, own.x, own.y};
}

void Layout::describe(TypeBuilder<Layout>& t) {
  t.field("anchorMin", &Layout::anchorMin);
  t.field("anchorMax", &Layout::anchorMax);
  t.field("pivot", &Layout::pivot);
  t.field("position", &Layout::position);
  t.field("size", &Layout::size);
}

}  // namespace dw::ui
