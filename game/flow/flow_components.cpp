/*
 * Ties the flow component classes to the names under which scene files ask for them. One function
 * makes one call per class and ends by handing the same registry to the publisher package for its
 * own types. It keeps no state of its own; the registry passed in holds the result.
 */
#include "game/flow/flow_components.h"

#include "engine/scenefile/type_builder.h"
#include "game/flow/ads_manager.h"
#include "game/flow/async_scene_transfer.h"
#include "game/flow/banner_room.h"
#include "game/flow/clear_ui_tween.h"
#include "game/flow/don_destroy_obj.h"
#include "game/flow/fail_tip.h"
#include "game/flow/game_manager.h"
#include "game/flow/hint_until_used.h"
#include "game/flow/in_game_scaler.h"
#include "game/flow/panel_entrance.h"
#include "game/flow/quorvane_splash.h"
#include "game/flow/screen_cover.h"
#include "game/flow/setting_icon.h"
#include "game/flow/stage_manager.h"
#include "game/flow/test_menu.h"
#include "game/flow/tuto_caption.h"
#include "game/flow/tuto_hand.h"
#include "game/flow/tuto_image.h"
#include "game/flow/tuto_obj_tween.h"
#include "game/flow/ui_manager.h"
#include "game/publisher/publisher_components.h"

namespace dw::game {

// Each call pairs a class with a string spelled like it, but the two are independent: renaming the
// class is a matter of code alone, while changing the string also means changing the scene data
// that uses it. A new flow component needs its header included above and a line here.
void registerFlowComponents(dw::ComponentRegistry& types) {
  dw::registerComponent<StageManager>(types, "StageManager");
  dw::registerComponent<GameManager>(types, "GameManager");
  dw::registerComponent<UIManager>(types, "UIManager");
  dw::registerComponent<AdsManager>(types, "AdsManager");
  // This class and the next two have no header of their own in the list above; one of the included
  // headers brings them in.
  dw::registerComponent<IAPManager>(types, "IAPManager");
  dw::registerComponent<TimeInterstitialShower>(types, "TimeInterstitialShower");
  dw::registerComponent<AdTestScript>(types, "AdTestScript");
  dw::registerComponent<TutoObjTween>(types, "TutoObjTween");
  dw::registerComponent<TutoHand>(types, "TutoHand");
  dw::registerComponent<TutoImage>(types, "TutoImage");
  dw::registerComponent<AsyncSceneTransfer>(types, "AsyncSceneTransfer");
  dw::registerComponent<QuorvaneSplash>(types, "QuorvaneSplash");
  dw::registerComponent<DonDestroyObj>(types, "DonDestroyObj");
  dw::registerComponent<InGameScaler>(types, "InGameScaler");
  dw::registerComponent<TestMenu>(types, "TestMenu");
  dw::registerComponent<ClearUITween>(types, "ClearUITween");
  dw::registerComponent<ScreenCover>(types, "ScreenCover");
  dw::registerComponent<SettingIcon>(types, "SettingIcon");
  dw::registerComponent<PanelEntrance>(types, "PanelEntrance");
  dw::registerComponent<FailTip>(types, "FailTip");
  dw::registerComponent<BannerRoom>(types, "BannerRoom");
  dw::registerComponent<TutoCaption>(types, "TutoCaption");
  dw::registerComponent<HintUntilUsed>(types, "HintUntilUsed");
  // The game scene's clear and fail screens carry the publisher's cross-promotion button.
  Quorvane::registerPublisherComponents(types);
}

}  // namespace dw::game
