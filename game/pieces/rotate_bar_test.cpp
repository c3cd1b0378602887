/*
 * Opens the bar and its handlers to scene files; the component does nothing by itself.
 */
#include "game/pieces/rotate_bar_test.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

namespace dw::game {

void RotateBarTest::describe(dw::TypeBuilder<RotateBarTest>& t) {
  t.field("rotatebar", &RotateBarTest::rotatebar);
  t.field("onTaken", &RotateBarTest::onTaken);
}

}  // namespace dw::game
