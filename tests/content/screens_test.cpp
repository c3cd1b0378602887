// The game scene's screens as laid out on the screens players have: on 9:16 and on a tall 9:19.5 phone,
// with and without the banner, no element of a screen overlaps another, everything stays above the
// banner and on the screen, what belongs on a card stays on it, and no label touches its button's edge.
// Overlays take the HUD off the screen.

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout.h"
#include "game/flow/banner_room.h"
#include "platform/ads/ad_banner.h"
#include "tests/content/content_test_support.h"
#include "tests/game/flow/flow_test_support.h"

using namespace dw::game;

namespace {

using dw::ui::Rect;

struct Screen {
  const char* name;
  dw::Vec2 size;
  bool banner;
};

const Screen screens[] = {
    {"9:16", {540, 960}, false},
    {"9:16 with banner", {540, 960}, true},
    {"tall 9:19.5", {1080, 2340}, false},
    {"tall 9:19.5 with banner", {1080, 2340}, true},
};

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(const Rect& inner, const Rect& outer, float margin = 0) {
  return inner.x >= outer.x + margin && inner.y >= outer.y + margin &&
         inner.x + inner.width <= outer.x + outer.width - margin && inner.y + inner.height <= outer.y + outer.height - margin;
}

std::string str(const Rect& r) {
  // Appended, not a literal plus a temporary string, on which g++ 12 warns falsely at -O3 (-Wrestrict).
  return std::string("(").append(std::to_string(int(r.x))) + ", " + std::to_string(int(r.y)) + ", " +
         std::to_string(int(r.width)) + " x " + std::to_string(int(r.height)) + ")";
}

/// One screen's layout rule: `free` elements lie apart from each other; `held` ones lie on `card` and
/// apart from each other.
struct ScreenRule {
  std::string root;
  std::vector<std::string> free;
  std::string card;
  std::vector<std::string> held;
};

const ScreenRule rules[] = {
    {"UI/Clear Screen",
     {"Praise", "Card", "Next", "No Thanks", "Backdrop/Cross Promotion"},
     "Card",
     {"Title", "Star Slots", "Paper Man", "Star Offer"}},
    {"UI/Fail Screen",
     {"Title", "Card", "Retry", "Backdrop/Cross Promotion"},
     "Card",
     {"Message", "Empty Star 1", "Empty Star 2", "Empty Star 3", "Paper Man", "Boat", "Wave", "Tip", "Skip Offer"}},
    {"UI/Tutorial Panel", {"tutoBG", "tutoBtn"}, "tutoBG", {"tutoBG/Header", "tutoImage", "tutoBG/Caption", "tapText"}},
    {"UI/HUD", {"Level", "Back", "Restart", "Sound", "Vibration", "Skip", "Stuck"}, "", {}},
};

class ScreenLayout : public ::testing::TestWithParam<Screen> {
 protected:
  ScreenLayout()
      : prefs(dir.path(), log),
        start(log, dir.path(), &prefs,
              std::make_shared<dw::FixedWallClock>(services_test::localTime(2026, 12, 23, 9, 0, 0, 0, 0), 0)) {
    content_test::registerEverything(engine().components());
    dw::ui::Interface& ui = dw::ui::Interface::of(engine());
    const dw::Vec2 size = GetParam().size;
    ui.setScreenSize([size] { return size; });
    dw::SceneLoader(engine().components(), DW_CONTENT_DIR).loadScene(engine().scene(), "scenes/game.json");
    engine().runFrames(1);
  }
  dw::Engine& engine() { return start.engine; }
  dw::Object& find(const std::string& path) {
    dw::Object* o = engine().scene().findPath(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  /// Every element of every screen switched on and laid out, the banner's room as a phone's banner takes it.
  void layOutEverything() {
    if (GetParam().banner) {
      // The banner's own timing is the ad network's; its room is what this checks.
      find("Managers/BannerRoom").getComponent<BannerRoom>()->setEnabled(false);
      const dw::Vec2 size = GetParam().size;
      dw::ui::Interface::of(engine()).setCoveredBottom(
          dw::platform::AdBanners::stripAt(dw::platform::BannerPosition::BottomCentre, size).size.y);
    }
    for (const ScreenRule& rule : rules) {
      dw::Object& root = find(rule.root);
      for (std::size_t i = 0; i < root.childCount(); ++i) root.child(i)->setActive(true);
    }
    // At the end of their entrances every element stands at its full size.
    for (const ScreenRule& rule : rules)
      for (dw::ui::Layout* layout : find(rule.root).getComponentsInChildren<dw::ui::Layout>())
        layout->object().transform().setLocalScale(dw::Vec3(1));
    engine().runFrames(1);
  }
  Rect rectOf(const std::string& path) {
    const auto* layout = find(path).getComponent<dw::ui::Layout>();
    EXPECT_NE(layout, nullptr) << path << " has no layout";
    return layout ? layout->screenRect() : Rect{};
  }

  services_test::TempDir dir;
  dw::Log log;  // the run's lines, on standard error
  dw::PrefsDatabase prefs;
  services_test::GameStart start;
};

TEST_P(ScreenLayout, NoElementOverlapsAnotherOrTheBannerOrLeavesTheScreenOrItsCard) {
  layOutEverything();
  const Rect safe = dw::ui::Interface::of(engine()).safeRect();
  if (GetParam().banner) {
    EXPECT_LT(safe.height, GetParam().size.y);
  }
  for (const ScreenRule& rule : rules) {
    const auto path = [&](const std::string& p) { return rule.root + "/" + p; };
    for (std::size_t i = 0; i < rule.free.size(); ++i) {
      const Rect a = rectOf(path(rule.free[i]));
      EXPECT_TRUE(inside(a, safe)) << path(rule.free[i]) << " " << str(a) << " leaves the screen above the banner " << str(safe);
      for (std::size_t j = i + 1; j < rule.free.size(); ++j) {
        const Rect b = rectOf(path(rule.free[j]));
        EXPECT_FALSE(overlap(a, b)) << path(rule.free[i]) << " " << str(a) << " overlaps " << rule.free[j] << " " << str(b);
      }
    }
    if (rule.card.empty()) continue;
    const Rect card = rectOf(path(rule.card));
    for (std::size_t i = 0; i < rule.held.size(); ++i) {
      const Rect a = rectOf(path(rule.held[i]));
      EXPECT_TRUE(inside(a, card)) << path(rule.held[i]) << " " << str(a) << " leaves its card " << str(card);
      for (std::size_t j = i + 1; j < rule.held.size(); ++j) {
        const Rect b = rectOf(path(rule.held[j]));
        EXPECT_FALSE(overlap(a, b)) << path(rule.held[i]) << " " << str(a) << " overlaps " << rule.held[j] << " " << str(b);
      }
    }
  }
}

TEST_P(ScreenLayout, EveryButtonsLabelKeepsClearOfItsEdges) {
  layOutEverything();
  int labels = 0;
  for (const ScreenRule& rule : rules) {
    for (dw::ui::Button* button : find(rule.root).getComponentsInChildren<dw::ui::Button>()) {
      const Rect edge = button->object().getComponent<dw::ui::Layout>()->screenRect();
      for (std::size_t i = 0; i < button->object().childCount(); ++i) {
        dw::Object* part = button->object().child(i);
        const auto* layout = part->getComponent<dw::ui::Layout>();
        if (!layout || part->name() == "Clip") continue;  // the promotion's clip is a picture, framed by its tile
        ++labels;
        EXPECT_TRUE(inside(layout->screenRect(), edge, 2)) << rule.root << ": " << button->object().name() << "/"
                                                           << part->name() << " " << str(layout->screenRect())
                                                           << " touches its button " << str(edge);
      }
    }
  }
  EXPECT_GT(labels, 8);
}

TEST_P(ScreenLayout, AScreenOrOverlayTakesTheHudOffAndItComesBackAfter) {
  dw::Object& hud = find("UI/HUD");
  EXPECT_EQ(hud.transform().localScale().x, 1.0f);
  for (const char* screen : {"UI/Clear Screen/#0", "UI/Fail Screen/#0", "UI/Tutorial Panel/NewObjBG"}) {
    find(screen).setActive(true);
    engine().runFrames(1);
    EXPECT_EQ(hud.transform().localScale().x, 0.0f) << screen;
    find(screen).setActive(false);
    engine().runFrames(1);
    EXPECT_EQ(hud.transform().localScale().x, 1.0f) << screen;
  }
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreenLayout, ::testing::ValuesIn(screens), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
});

}  // namespace
