#include "app/framing_record.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "engine/app/trace.h"
#include "engine/camera/camera.h"
#include "engine/physics/collider.h"
#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "game/flow/game_manager.h"
#include "game/flow/in_game_scaler.h"
#include "game/flow/stage_manager.h"
#include "game/world/ver_test.h"
#include "platform/ads/ad_banner.h"

using namespace dw::game;

namespace dw {

namespace {

struct Phone {
  const char* name;
  Vec2 size;
  bool banner;
};
// The banner narrows nothing but takes the bottom, so 9:16 is checked with it and without it (its sides are
// nearest then); a tall screen only loses more of its bottom to it.
const Phone phones[] = {{"9:16", {540, 960}, true}, {"9:16 without the banner", {540, 960}, false},
                         {"9:19.5", {1080, 2340}, true}};

// The HUD in the interface's reference pixels (540 x 960, y down): the band of the level label, back and
// restart along the top, and the column of the settings buttons down the left.
constexpr float hudBandBottom = 116;
constexpr float hudColumnRight = 100, hudColumnBottom = 300;
// How far around an object's middle must be seen too, world units: the boat and the flag, and a piece's
// head (a pin's knob, about this big).
constexpr float reach = 0.5f, pieceReach = 0.3f;
// The landing's view: the jetty and the passengers between these shares of its height and width.
constexpr float landingTop = 0.5f, landingBottom = 0.92f, landingSide = 0.03f;
// After a tall stage's pan, when the player can act, and a little later for the camera to settle.
constexpr double settleSeconds = 0.3;

// Where the interface's reference pixel (x, y) lands on a screen, HUD anchored at the top left.
struct Frame {
  float scale = 1, squish = 1;
  Vec2 centre{0, 0};
  float bannerTop = 0;
  Vec2 map(Vec2 ref) const { return centre + (ref * scale - centre) * squish; }
};

float bannerOf(const Phone& phone) {
  return phone.banner ? platform::AdBanners::stripAt(platform::BannerPosition::BottomCentre, phone.size).size.y : 0.0f;
}

Frame frameOf(const Phone& phone) {
  Frame f;
  const Vec2 screen = phone.size;
  const float banner = bannerOf(phone);
  f.bannerTop = screen.y - banner;
  // The game's interface root shrinks by 0.9 on tall screens (InGameScaler), about no point: its HUD stays
  // anchored to the top left.
  f.scale = std::min(screen.x / 540.0f, f.bannerTop / 960.0f) * (InGameScaler::isTall(screen) ? 0.9f : 1.0f);
  f.centre = {screen.x / 2, f.bannerTop / 2};
  return f;
}

// Why `p` (world) is not where the player can see and reach it on `phone`, or empty.
std::string outOfSafeArea(const Camera& cam, const Vec3& p, float reach, const Phone& phone) {
  const Frame f = frameOf(phone);
  const Vec2 band = f.map({0, hudBandBottom});
  const Vec2 column = f.map({hudColumnRight, hudColumnBottom});
  for (const Vec3 d : {Vec3(-reach, -reach, 0), Vec3(reach, -reach, 0), Vec3(-reach, reach, 0), Vec3(reach, reach, 0)}) {
    const Vec3 s = cam.worldToScreenPoint(p + d, phone.size);
    if (s.z <= 0) return "behind the camera";
    if (s.x < 0 || s.x > phone.size.x) return "off the side of the screen";
    if (s.y < 0) return "above the screen";
    if (s.y > f.bannerTop) return "under the banner";
    if (s.y < band.y) return "under the HUD's top band";
    if (s.x < column.x && s.y < column.y) return "under the HUD's settings buttons";
  }
  return {};
}

// Why `p` does not stand in the lower middle of the landing's view on `phone`, or empty.
std::string outOfLanding(const Camera& cam, const Vec3& p, const Phone& phone) {
  const Frame f = frameOf(phone);
  const Vec3 s = cam.worldToScreenPoint(p, phone.size);
  if (s.z <= 0) return "behind the camera";
  if (s.x < landingSide * phone.size.x || s.x > (1 - landingSide) * phone.size.x) return "at the side of the view";
  if (s.y < landingTop * f.bannerTop) return "in the upper half of the view";
  if (s.y > landingBottom * f.bannerTop) return "at the bottom of the view";
  return {};
}

// The objects a player must touch: pins (at their heads), water switches and bar carriers.
std::vector<const Object*> touchedPieces(const Object& stage) {
  std::vector<const Object*> out;
  for (const Collider* c : stage.getComponentsInChildren<Collider>()) {
    const Object& o = c->object();
    if (!o.compareTag("Pin") && !o.compareTag("WaterOn") && !o.compareTag("RotateBar")) continue;
    const Object* at = &o;
    for (std::size_t i = 0; i < o.childCount(); ++i)
      if (o.child(i)->name() == "Head") at = o.child(i);
    if (std::find(out.begin(), out.end(), at) == out.end()) out.push_back(at);
  }
  return out;
}

std::string pathIn(const Object& stage, const Object& o) {
  std::string path = o.name();
  for (const Object* p = o.parent(); p && p != &stage; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

const Object* childNamed(const Object& root, const std::string& name) {
  for (std::size_t i = 0; i < root.childCount(); ++i) {
    const Object* c = root.child(i);
    if (c->name() == name) return c;
    if (const Object* deeper = childNamed(*c, name)) return deeper;
  }
  return nullptr;
}

// The camera as the landing or the start leaves it, with the banner's room taken on `phone`.
template <class F>
void withBanner(Camera& cam, const Phone& phone, F check) {
  const float before = cam.coveredBottom;
  cam.coveredBottom = bannerOf(phone) / phone.size.y;
  check();
  cam.coveredBottom = before;
}

void record(Engine& engine, int index, const char* what, const std::vector<std::string>& faults) {
  Trace::of(engine).record("framing", {{"index", index}, {"what", what}, {"faults", faults}});
}

}  // namespace

namespace {

// Checks the start of each stage from the frame loop and its landing at the moment of the clear (a run
// may end in that very frame). Listens to the game manager found last; lives as long as the engine's
// frame systems.
class FramingWatch {
 public:
  explicit FramingWatch(Engine& engine) : engine_(engine) {}
  ~FramingWatch() {
    if (game_ && GameManager::instance(engine_) == game_) game_->ClearStage.remove(this, &FramingWatch::OnClear);
  }

  void step() {
    if (GameManager* game = GameManager::instance(engine_); game != game_) {
      game_ = game;
      if (game_) game_->ClearStage.add(this, &FramingWatch::OnClear);
    }
    const Object* stage = currentStage();
    const bool active = stage && stage->activeInScene();
    const double now = engine_.clock().time();
    if (stage != stage_ || active != active_) {
      stage_ = stage;
      active_ = active;
      homeAt_ = playAt_ = -1;
      faults_.clear();
      if (!active) return;
      stageIndex_ = StageManager::instance(engine_)->stageLevel;
      const VerTest* boat = stage->getComponentInChildren<VerTest>();
      const bool tall = boat && boat->isMoveStage;
      homeAt_ = now + settleSeconds;
      playAt_ = now + (tall ? VerTest::panDelaySeconds + VerTest::panSeconds : 0.0) + settleSeconds;
      return;
    }
    if (!active) return;
    Camera* cam = Camera::main(engine_.scene());
    if (!cam) return;
    // The home shows as the stage opens (a tall stage's pan starts from it); the boat and the pieces when
    // the player can act (after the pan).
    std::vector<std::tuple<std::string, const Object*, float>> seen;
    if (homeAt_ >= 0 && now >= homeAt_) {
      homeAt_ = -1;
      if (const Object* flag = childNamed(*stage, "Flag")) seen.emplace_back("the home flag", flag, reach);
    }
    const bool play = playAt_ >= 0 && now >= playAt_;
    if (play) {
      playAt_ = -1;
      if (const VerTest* boat = stage->getComponentInChildren<VerTest>()) seen.emplace_back("the boat", &boat->object(), reach);
      for (const Object* piece : touchedPieces(*stage)) seen.emplace_back(pathIn(*stage, *piece), piece, pieceReach);
    }
    for (const Phone& phone : phones)
      withBanner(*cam, phone, [&] {
        for (const auto& [name, o, around] : seen)
          if (const std::string why = outOfSafeArea(*cam, o->transform().position(), around, phone); !why.empty())
            faults_.push_back(name + " lies " + why + " on " + phone.name);
      });
    if (play) record(engine_, stageIndex_, "start", faults_);
  }

  void OnClear() {
    // The clear has moved the stage index on already: the stage cleared is the one watched.
    const Object* stage = stage_;
    Camera* cam = Camera::main(engine_.scene());
    const VerTest* boat = stage ? stage->getComponentInChildren<VerTest>() : nullptr;
    if (!cam || !boat) return;
    std::vector<std::pair<std::string, const Object*>> seen;
    const Object* jetty = childNamed(*stage, "Jetty");
    if (jetty) seen.emplace_back("the jetty", jetty);
    // A passenger who fell off the jetty is verify's note already; the view is judged by those ashore.
    const float ashore = (jetty ? jetty->transform().position().y : boat->object().transform().position().y) - 0.5f;
    if (const Object* p = boat->human.get(); p && p->transform().position().y >= ashore) seen.emplace_back("the first passenger", p);
    if (const Object* p = boat->human2.get(); p && p->transform().position().y >= ashore) seen.emplace_back("the second passenger", p);
    std::vector<std::string> faults;
    for (const Phone& phone : phones)
      withBanner(*cam, phone, [&] {
        for (const auto& [name, o] : seen)
          if (const std::string why = outOfLanding(*cam, o->transform().position(), phone); !why.empty())
            faults.push_back("at the landing, " + name + " stands " + why + " on " + phone.name);
      });
    record(engine_, stageIndex_, "landing", faults);
  }

 private:
  const Object* currentStage() const {
    const StageManager* stages = StageManager::instance(engine_);
    return stages ? stages->currentStage() : nullptr;
  }

  Engine& engine_;
  GameManager* game_ = nullptr;
  const Object* stage_ = nullptr;
  bool active_ = false;
  int stageIndex_ = 0;
  double homeAt_ = -1, playAt_ = -1;  // when the home and the play are checked; negative once done
  std::vector<std::string> faults_;    // the stage's start so far
};

}  // namespace

void recordFramingOfEachStage(Engine& engine) {
  auto watch = std::make_shared<FramingWatch>(engine);
  engine.addSystem(FramePhase::Physics, [watch] { watch->step(); });
}

}  // namespace dw
