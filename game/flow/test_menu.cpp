/*
 * Draws a two-button overlay in which each press flips a bool held by the component and then sets
 * the linked objects' activity from it.
 */
#include "game/flow/test_menu.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/immediate.h"

namespace dw::game {

void TestMenu::describe(dw::TypeBuilder<TestMenu>& t) {
  t.field("opaqueSet", &TestMenu::opaqueSet);
  t.field("shadowSet", &TestMenu::shadowSet);
  t.field("testCard", &TestMenu::testCard);
}

void TestMenu::onInterface() {
  if (dw::ui::button(engine(), "Switch Shader", {0, 0, 200, 60})) SwitchShader();
  if (dw::ui::button(engine(), "Test Card", {0, 80, 200, 60})) SwitchTestCard();
}

void TestMenu::SwitchShader() {
  showShadowsOnly = !showShadowsOnly;
  // Off first, so the two looks are never both on.
  dw::Object* on = showShadowsOnly ? shadowSet.get() : opaqueSet.get();
  // The first press makes the flag true, so `on` is shadowSet and `off` is opaqueSet; an unset
  // reference is skipped, and the other object still switches.
  dw::Object* off = showShadowsOnly ? opaqueSet.get() : shadowSet.get();
  if (off) off->setActive(false);
  if (on) on->setActive(true);
}

void TestMenu::SwitchTestCard() {
  showTestCard = !showTestCard;
  if (testCard) testCard->setActive(showTestCard);
}

}  // namespace dw::game
