/*
 * Compares the piece's pose each frame with the one remembered from the first showing and switches
 * the sprites off once they differ enough; the next enable switches them on again but keeps the
 * remembered pose.
 */
#include "game/flow/hint_until_used.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"

namespace dw::game {

void HintUntilUsed::describe(dw::TypeBuilder<HintUntilUsed>& t) {
  t.field("piece", &HintUntilUsed::piece);
  t.field("moved", &HintUntilUsed::moved);
}

void HintUntilUsed::showPictures(bool on) {
  for (dw::SpriteRenderer* s : object().getComponentsInChildren<dw::SpriteRenderer>(true))
    if (s->enabled() != on) s->setEnabled(on);
  hidden_ = !on;
}

void HintUntilUsed::onEnabled() {
  showPictures(true);
  // The piece's place at its stage's first showing is its start; restarts put it back there.
  if (haveStart_ || !piece) return;
  start_ = piece->transform().position();
  startRotation_ = piece->transform().rotation();
  haveStart_ = true;
}

void HintUntilUsed::onFrame() {
  if (hidden_ || !piece || !haveStart_) return;
  const dw::Transform& t = piece->transform();
  // For unit quaternions the absolute dot product is the cosine of half the angle between them;
  // abs is needed because q and -q are the same rotation. A 12 degree turn gives cos 6° = 0.9945,
  // below the limit cos 5° = 0.9962, so it counts as turned.
  const bool turned = std::abs(glm::dot(t.rotation(), startRotation_)) < std::cos(glm::radians(10.0f) / 2);
  if (glm::length(t.position() - start_) > moved || turned) showPictures(false);
}

}  // namespace dw::game
