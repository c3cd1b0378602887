#include "game/flow/tuto_hand.h"

#include "engine/scene/object.h"
#include "engine/scenefile/type_builder.h"
#include "engine/tween/tween_system.h"
#include "game/flow/game_manager.h"

namespace dw::game {

void TutoHand::describe(dw::TypeBuilder<TutoHand>& t) {
  t.field("targetPos", &TutoHand::targetPos);
  t.field("isMove", &TutoHand::isMove);
  t.handler("OffHand", &TutoHand::OffHand);
}

void TutoHand::onEnabled() {
  startPos = object().transform().position();
  if (isMove) startRoutine(&TutoHand::TouchTutorial);
  if (GameManager* game = GameManager::instance(engine())) {
    game->ClearStage.add(this, &TutoHand::OffHand);
    game_ = game->ref<GameManager>();
  }
}

void TutoHand::onDisabled() {
  stopAllRoutines();
  temp.kill();
  // A hand hidden mid-glide starts from its place the next time it is shown.
  object().transform().setPosition(startPos);
  // Taken out of the manager it was added to, even if another has become the shared instance since.
  if (GameManager* game = game_.get()) game->ClearStage.remove(this, &TutoHand::OffHand);
  game_ = {};
}

void TutoHand::OffHand() { object().setActive(false); }

dw::Routine TutoHand::TouchTutorial() {
  co_await dw::waitSeconds(firstGlideDelaySeconds);
  for (;;) {
    temp = dw::tweens(engine())
               .moveLocal(object(), targetPos, glideSeconds)
               .onComplete([hand = object().ref(), back = startPos] {
                 if (dw::Object* h = hand.get()) h->transform().setPosition(back);
               });
    co_await dw::waitSeconds(glidePeriodSeconds);
  }
}

}  // namespace dw::game
