/*
 * Polls the tutorial player each frame and copies the matching caption into the Text on the same
 * object.
 */
#include "game/flow/tuto_caption.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/ui/text.h"
#include "game/flow/tuto_obj_tween.h"

namespace dw::game {

void TutoCaption::describe(dw::TypeBuilder<TutoCaption>& t) {
  t.field("tutorial", &TutoCaption::tutorial);
  t.field("captions", &TutoCaption::captions);
}

void TutoCaption::onFrame() {
  auto* text = object().getComponent<dw::ui::Text>();
  const TutoObjTween* player = tutorial.get();
  if (!text || !player) return;
  // With three captions, number 2 gives the last one, while 3 or -1 gives an empty string.
  const int n = player->m_totuNum;
  text->text = n >= 0 && n < static_cast<int>(captions.size()) ? captions[static_cast<std::size_t>(n)] : std::string();
}

}  // namespace dw::game
