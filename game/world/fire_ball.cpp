#include "game/world/fire_ball.h"

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/effect.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/type_builder.h"
#include "game/flow/game_manager.h"

namespace dw::game {

void FireBall::describe(dw::TypeBuilder<FireBall>& t) {
  t.field("smokeEffect", &FireBall::smokeEffect);
  t.field("isAudio", &FireBall::isAudio);
}

void FireBall::onEnabled() { cnt = 0; }

void FireBall::onContactBegin(dw::Collider& other) {
  dw::Object& thing = other.object();
  if (thing.compareTag("Water") && cnt < dropsToPutOut) {
    thing.setActive(false);
    if (++cnt == dropsToPutOut) {
      if (isAudio)
        if (GameManager* game = GameManager::instance(engine())) game->OnFireAudio();
      smoke(object().transform().position() + dropSmokeOffset, 1);
      object().setActive(false);
    }
  }
  if (thing.compareTag("IceWater")) {
    smoke(object().transform().position(), iceSmokeScale);
    if (GameManager* game = GameManager::instance(engine())) game->OnFireAudio();
    object().setActive(false);
  }
}

dw::Object* FireBall::smoke(const dw::Vec3& position, float scale) {
  const dw::Object* original = smokeEffect.get();
  // Only a switched-on Effect on the copy's root takes the whole copy away; without one a long session
  // piles the copies up.
  const dw::Effect* ends = original ? original->getComponent<dw::Effect>() : nullptr;
  if (!ends || !ends->enabled()) {
    if (!warned_)
      log().write("FireBall on \"" + object().name() +
              "\": smokeEffect is missing or has no Effect on its root, so no smoke is made");
    warned_ = true;
    return nullptr;
  }
  dw::Object& copy = scene().instantiate(*original, position, dw::identityRotation());
  copy.transform().setLocalScale(copy.transform().localScale() * scale);
  // Effects draw at their own size whatever the object's scale, so the size has to grow with it.
  for (dw::Effect* effect : copy.getComponentsInChildren<dw::Effect>(true)) effect->size *= scale;
  // Templates are usually kept hidden; the copy has to play.
  copy.setActive(true);
  return &copy;
}

}  // namespace dw::game
