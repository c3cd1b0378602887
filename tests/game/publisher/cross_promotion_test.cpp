// The cross-promotion button: which game a shuffle shows on each platform, hiding when no game has a
// store page here, a new draw when the app comes back, the tap's store page, and the "VideoList" resource.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/runtime/scene_loading.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/video.h"
#include "game/publisher/cp_button.h"
#include "game/publisher/cp_video_list.h"
#include "platform/device/device.h"
#include "platform/web/url_opener.h"
#include "tests/support/scratch.h"

namespace {

using Quorvane::CPButton;
using Quorvane::CPVideoList;
using Quorvane::VideoAndUrl;

const VideoAndUrl kite{"Paper Kite", "itms-apps://kite.example", "market://details?id=kite", "kite"};
const VideoAndUrl crane{"Crane Hop", "itms-apps://crane.example", "market://details?id=crane", "crane"};
const VideoAndUrl iosOnly{"Lantern Drift", "itms-apps://lantern.example", "", "lantern"};
const VideoAndUrl androidOnly{"Fold Flight", "", "market://details?id=fold", "fold"};

/// The button as the screens carry it, hidden: a button, a video player and two surfaces (one a child),
/// on a device of the chosen platform, with the store opener recording instead of opening.
class PromotionButton : public ::testing::Test {
 public:
  CPButton& make(dw::Platform platform, std::optional<CPVideoList> list) {
    dw::DeviceSettings settings;
    settings.platform = platform;
    dw::Device::install(engine, settings);
    dw::UrlOpener::of(engine).setLauncher([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    dw::Object& o = engine.scene().createObject("Cross Promotion");
    o.setActive(false);
    button = &o.addComponent<dw::ui::Button>();
    player = &o.addComponent<dw::ui::VideoPlayer>();
    surfaces = {&o.addComponent<dw::ui::RawImage>(), &o.createChild("Frame").addComponent<dw::ui::RawImage>()};
    CPButton& cp = o.addComponent<CPButton>();
    cp._videoList = std::move(list);
    cp.seedDraws(7);
    object = &o;
    return cp;
  }
  /// Hides and shows the button: one shuffle.
  void reshow() {
    object->setActive(false);
    object->setActive(true);
  }
  /// Takes the button away before the next case makes another.
  void drop() {
    object->destroy();
    engine.runFrames(1);
  }
  bool surfacesShown() const {
    for (dw::ui::RawImage* s : surfaces)
      if (!s->enabled()) return false;
    return true;
  }
  bool surfacesHidden() const {
    for (dw::ui::RawImage* s : surfaces)
      if (s->enabled()) return false;
    return true;
  }

  dw::test::LogCapture logs;
  dw::Engine engine{logs.log()};
  dw::Object* object = nullptr;
  dw::ui::Button* button = nullptr;
  dw::ui::VideoPlayer* player = nullptr;
  std::vector<dw::ui::RawImage*> surfaces;
  std::vector<std::string> opened;
};

struct ShuffleCase {
  const char* name;
  dw::Platform platform;
  std::vector<VideoAndUrl> list;
  std::set<std::string> shown;  // clips a shuffle may show; empty: it hides the surfaces every time
};

TEST_F(PromotionButton, ShuffleShowsOnlyGamesWithAStorePageHere) {
  const std::vector<ShuffleCase> cases = {
      {"all pages, Android", dw::Platform::Android, {kite, crane, iosOnly, androidOnly}, {"kite", "crane", "fold"}},
      {"all pages, iOS", dw::Platform::Ios, {kite, crane, iosOnly}, {"kite", "crane", "lantern"}},
      {"one entry", dw::Platform::Android, {crane}, {"crane"}},
      {"none for Android", dw::Platform::Android, {iosOnly, iosOnly}, {}},
      {"none for iOS", dw::Platform::Ios, {androidOnly}, {}},
      {"desktop takes the iOS pages", dw::Platform::Desktop, {androidOnly, iosOnly}, {"lantern"}},
  };
  for (const ShuffleCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPButton& cp = make(c.platform, CPVideoList{c.list});
    object->setActive(true);
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
      if (i > 0) reshow();
      ASSERT_GE(cp._mediaIndex, 0);
      ASSERT_LT(cp._mediaIndex, static_cast<int>(c.list.size()));
      if (c.shown.empty()) {
        EXPECT_TRUE(surfacesHidden());
        continue;
      }
      EXPECT_TRUE(surfacesShown());
      EXPECT_FALSE(cp.isEmptyUrl());
      EXPECT_EQ(player->clip, c.list[static_cast<std::size_t>(cp._mediaIndex)].videoClip);
      seen.insert(player->clip);
    }
    if (!c.shown.empty()) {
      EXPECT_EQ(seen, c.shown) << "forty shuffles reach every game with a page";
    }
    drop();
  }
}

TEST_F(PromotionButton, TapOpensTheShownGamesPageForThisPlatform) {
  for (const auto& [platform, page] : {std::pair{dw::Platform::Android, kite.androidUrl},
                                       std::pair{dw::Platform::Ios, kite.iosUrl},
                                       std::pair{dw::Platform::Desktop, kite.iosUrl}}) {
    SCOPED_TRACE(std::string(dw::platformName(platform)));
    opened.clear();
    make(platform, CPVideoList{{kite}});
    object->setActive(true);
    button->click();
    EXPECT_EQ(opened, std::vector<std::string>{page});
    drop();
  }
}

TEST_F(PromotionButton, ComingBackToTheAppDrawsAgain) {
  // No page for Android at first, so the surfaces hide; the list then gains pages (the next run's data,
  // say) and only regaining focus, not losing it, shows a game again.
  CPButton& cp = make(dw::Platform::Android, CPVideoList{{iosOnly}});
  object->setActive(true);
  EXPECT_TRUE(surfacesHidden());
  button->click();
  EXPECT_TRUE(opened.empty()) << "a hidden button with no page here opens nothing";
  cp._videoList = CPVideoList{{androidOnly}};
  engine.focusChanged(false);
  EXPECT_TRUE(surfacesHidden());
  engine.focusChanged(true);
  EXPECT_TRUE(surfacesShown());
  EXPECT_EQ(player->clip, "fold");
}

struct ResourceCase {
  const char* name;
  const char* file;  // content of resources/VideoList.json; null: no file
  bool loads;
  const char* logged;  // a part of the one line said when it does not load
};

TEST_F(PromotionButton, LoadsTheVideoListResourceOrHidesWithOneLine) {
  const std::vector<ResourceCase> cases = {
      {"good", R"({"list": [{"name": "Fold Flight", "androidUrl": "market://details?id=fold", "videoClip": "fold"}]})",
       true, ""},
      {"missing", nullptr, false, "not found"},
      {"empty list", R"({"list": []})", false, "the list is empty"},
      {"wrong shape", R"({"list": [{"name": 3}]})", false, "list/0/name: expected a string"},
  };
  for (const ResourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    dw::test::TempDir content{"dw-cp-content"};
    if (c.file) {
      std::filesystem::create_directories(content.path() / "resources");
      std::ofstream(content.path() / "resources" / "VideoList.json") << c.file;
    }
    dw::SceneLoading::of(engine).setContentDir(content.path());
    logs.clear();
    CPButton& cp = make(dw::Platform::Android, std::nullopt);
    object->setActive(true);
    EXPECT_EQ(cp._videoList.has_value(), c.loads);
    if (c.loads) {
      EXPECT_TRUE(logs.lines().empty());
      EXPECT_TRUE(surfacesShown());
      EXPECT_EQ(player->clip, "fold");
    } else {
      EXPECT_EQ(logs.lines().size(), 1u);
      EXPECT_EQ(logs.count(c.logged), 1);
      EXPECT_TRUE(surfacesHidden());
      button->click();
      EXPECT_TRUE(opened.empty());
    }
    drop();
  }
}

}  // namespace
