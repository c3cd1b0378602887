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

void registerFlowComponents() {
  dw::registerComponent<StageManager>("StageManager");
  dw::registerComponent<GameManager>("GameManager");
  dw::registerComponent<UIManager>("UIManager");
  dw::registerComponent<AdsManager>("AdsManager");
  dw::registerComponent<IAPManager>("IAPManager");
  dw::registerComponent<TimeInterstitialShower>("TimeInterstitialShower");
  dw::registerComponent<AdTestScript>("AdTestScript");
  dw::registerComponent<TutoObjTween>("TutoObjTween");
  dw::registerComponent<TutoHand>("TutoHand");
  dw::registerComponent<TutoImage>("TutoImage");
  dw::registerComponent<AsyncSceneTransfer>("AsyncSceneTransfer");
  dw::registerComponent<QuorvaneSplash>("QuorvaneSplash");
  dw::registerComponent<DonDestroyObj>("DonDestroyObj");
  dw::registerComponent<InGameScaler>("InGameScaler");
  dw::registerComponent<TestMenu>("TestMenu");
  dw::registerComponent<ClearUITween>("ClearUITween");
  dw::registerComponent<ScreenCover>("ScreenCover");
  dw::registerComponent<SettingIcon>("SettingIcon");
  dw::registerComponent<PanelEntrance>("PanelEntrance");
  dw::registerComponent<FailTip>("FailTip");
  dw::registerComponent<BannerRoom>("BannerRoom");
  dw::registerComponent<TutoCaption>("TutoCaption");
  dw::registerComponent<HintUntilUsed>("HintUntilUsed");
  // The game scene's clear and fail screens carry the publisher's cross-promotion button.
  Quorvane::registerPublisherComponents();
}
