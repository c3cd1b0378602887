#include "game/flow/flow_components.h"

#include "engine/scenefile/type_builder.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_manager.h"
#include "game/flow/ui_manager.h"
#include "game/services/ads_manager.h"
#include "game/tutorial/tuto_obj_tween.h"

void registerFlowComponents() {
  dw::registerComponent<StageManager>("StageManager");
  dw::registerComponent<GameManager>("GameManager");
  dw::registerComponent<UIManager>("UIManager");
  dw::registerComponent<AdsManager>("AdsManager");
  dw::registerComponent<IAPManager>("IAPManager");
  dw::registerComponent<TimeInterstitialShower>("TimeInterstitialShower");
  dw::registerComponent<AdTestScript>("AdTestScript");
  dw::registerComponent<TutoObjTween>("TutoObjTween");
}
