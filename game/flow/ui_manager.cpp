#include "game/flow/ui_manager.h"

#include "engine/scenefile/type_builder.h"
#include "game/flow/saved_keys.h"
#include "game/services/game_stores.h"

void UIManager::describe(dw::TypeBuilder<UIManager>& t) { t.handler("OnSkipRVBtn", &UIManager::OnSkipRVBtn); }

void UIManager::onCreated() {
  claimInstance();
  if (dw::ScrambledPrefs* store = GameStores::of(engine()).scrambled())
    isFlag = store->getInt(saved_keys::AudioListen, 0) == 0;
}

void UIManager::onFirstFrame() {
  if (dw::ScrambledPrefs* store = GameStores::of(engine()).scrambled())
    VibratOnOff = store->getInt(saved_keys::Vibrat, 0);
}
