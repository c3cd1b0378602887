/*
 * Replaces a list object's child by appending the new stage and then re-appending the siblings
 * that followed the old one.
 */
#include "game/flow/stage_swap.h"

#include <cassert>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace dw::game {

dw::Object& replaceStage(dw::Scene& scene, dw::Object& list, std::size_t index, std::unique_ptr<dw::Object> stage) {
  assert(index < list.childCount());
  std::vector<dw::Object*> later;
  for (std::size_t i = index + 1; i < list.childCount(); ++i) later.push_back(list.child(i));
  dw::Object* old = list.child(index);
  old->setParent(nullptr, false);
  old->destroy();
  dw::Object& added = scene.adopt(std::move(stage), &list);
  // With children A, B, C and index 1, the list goes from A, C, new to A, new, C.
  for (dw::Object* o : later) {
    o->setParent(nullptr, false);
    o->setParent(&list, false);
  }
  return added;
}

}  // namespace dw::game
