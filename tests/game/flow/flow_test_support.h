#pragma once
// A small game scene made in code: the game-wide components on one object, in the game scene's order,
// a stage list whose stages each carry a probe and a clear point, the level label and the tutorial
// panel. The number of stages is a property of the list (80 in the game), so most tests need only a few.

#include <memory>
#include <string>
#include <vector>

#include "engine/prefs/prefs_database.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"
#include "game/flow/ads_manager.h"
#include "game/flow/game_manager.h"
#include "game/flow/stage_manager.h"
#include "game/flow/tuto_obj_tween.h"
#include "game/flow/ui_manager.h"
#include "game/services/facebook_manager.h"
#include "game/services/push_manager.h"
#include "game/services/retention.h"
#include "tests/game/services/services_test_support.h"

namespace flow_test {

using services_test::FreshInstallTest;
using services_test::LogCapture;
using services_test::TempDir;

/// Sits on every stage: writes "enabled i", "disabled i" and, while enabled, "Reset i at <stageLevel>"
/// to a shared journal, so tests see the order of a restart.
class StageProbe : public dw::Component {
 public:
  std::vector<std::string>* journal = nullptr;
  int index = 0;
  void OnReset();

 protected:
  void onEnabled() override;
  void onDisabled() override;
};

/// One start of the game over the stores of `prefs` (null: no stores handed over).
class FlowGame {
 public:
  FlowGame(dw::Log& log, const std::filesystem::path& dataDir, dw::PrefsDatabase* prefs, int stageCount);

  /// Runs the first frame: StageManager switches its stage on.
  void firstFrame() { engine().runFrames(1); }
  dw::Engine& engine() { return start.engine; }

  /// Index of the one active stage; -1 when none or more than one is active.
  int activeStage() const;
  const std::string& label() const { return labelText->text; }

  std::vector<std::string> journal;  // outlives the scene, whose teardown still writes to it
  std::shared_ptr<dw::FixedWallClock> clock;
  services_test::GameStart start;
  dw::Object& stages;
  dw::Object& panel;  // the tutorial's player and its three layers
  dw::ui::Text* labelText = nullptr;
  dw::game::TutoObjTween* tutorial = nullptr;
  dw::game::StageManager* stageManager = nullptr;
  dw::game::AdsManager* ads = nullptr;
  dw::game::GameManager* game = nullptr;
  dw::game::UIManager* ui = nullptr;
  dw::game::PushManager* push = nullptr;
};

/// The stage progress as stored in the scrambled store.
/// The interface's two screens, 13 hidden elements each, made under `parent` and put in `ui`'s lists.
void addScreens(dw::game::UIManager& ui, dw::Object& parent);

struct Stored {
  int index;
  int number;
  bool operator==(const Stored&) const = default;
};
Stored stored(dw::PrefsDatabase& prefs);
/// Stores `index` and `number` durably, as earlier runs would have left them.
void store(dw::PrefsDatabase& prefs, int index, int number);

}  // namespace flow_test
