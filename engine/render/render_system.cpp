#include "engine/render/render_system.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/camera/camera.h"
#include "engine/render/camera_target.h"
#include "engine/render/canvas.h"
#include "engine/render/display.h"
#include "engine/render/drawable.h"
#include "engine/render/flat_stamps.h"
#include "engine/render/image_cache.h"
#include "engine/render/liquid_pass.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/stamp_cache.h"
#include "engine/render/texture.h"
#include "engine/render/view.h"
#include "engine/runtime/engine.h"

namespace dw {

RenderSystem& RenderSystem::install(Engine& engine, Display& display, const std::filesystem::path& contentFolder) {
  return engine.extensions().get<RenderSystem>(engine, display, contentFolder / "images");
}

RenderSystem* RenderSystem::find(Engine& engine) { return engine.extensions().find<RenderSystem>(); }

RenderSystem::RenderSystem(Engine& engine, Display& display, std::filesystem::path imagesFolder)
    : engine_(&engine),
      display_(&display),
      images_(std::make_unique<ImageCache>(display, std::move(imagesFolder))),
      stamps_(std::make_unique<StampCache>(display)),
      flatStamps_(std::make_unique<FlatStamps>(display)),
      liquid_(std::make_unique<LiquidPass>(display)) {
  // The engine keeps its systems no longer than its extensions, so the step never outlives this.
  engine.addSystem(FramePhase::Draw, [this] {
    if (drawEveryFrame) drawFrame();
  });
  // A scene's loading is the time to make the textures its first frame draws into and copies.
  engine.addSceneObserver([this](Scene& scene) { prepare(scene); });
  // Targets that became live before the render system was made did not find it.
  for (CameraTarget* target : engine.scene().findAll<CameraTarget>())
    if (target->isLive()) targetLive(*target);
}

void RenderSystem::targetLive(CameraTarget& target) {
  for (const Ref<CameraTarget>& t : targets_)
    if (t.get() == &target) return;
  targets_.push_back(target.ref<CameraTarget>());
}

void RenderSystem::targetGone(CameraTarget& target) {
  std::erase_if(targets_, [&target](const Ref<CameraTarget>& t) { return t.get() == &target || !t; });
}

RenderSystem::~RenderSystem() = default;

int RenderSystem::addOverlay(std::function<void(Canvas&)> draw) {
  overlays_.emplace_back(nextOverlay_, std::move(draw));
  return nextOverlay_++;
}

void RenderSystem::removeOverlay(int id) {
  std::erase_if(overlays_, [id](const auto& o) { return o.first == id; });
}

void RenderSystem::setHidden(std::function<bool(const Object&)> hidden) { hidden_ = std::move(hidden); }

const Texture* RenderSystem::skyOf(int width, int height) {
  Canvas& c = display_->canvas();
  const std::pair<int, int> key{width, height};
  // A window dragged through many sizes would leave a sky for each behind.
  if (skyTop != skyTopDrawn_ || skyBottom != skyBottomDrawn_ || (skies_.size() >= 8 && !skies_.contains(key))) {
    c.flush();
    skies_.clear();
    skyTopDrawn_ = skyTop;
    skyBottomDrawn_ = skyBottom;
  }
  // A gradient costs the software renderer far more to fill than a plain copy of one drawn earlier.
  std::unique_ptr<Texture>& sky = skies_[key];
  if (!sky) {
    sky = display_->createTarget(width, height);
    if (!sky) {
      skies_.erase(key);
      return nullptr;
    }
    const Texture* previous = c.target();
    c.setTarget(sky.get());
    c.verticalGradient({0, 0}, sky->size(), skyTop, skyBottom);
    c.setTarget(previous);
    c.flush();  // the gradient must be in the texture before it turns opaque
    if (skyTop.a >= 1 && skyBottom.a >= 1) sky->setOpaque(true);
  }
  return sky.get();
}

void RenderSystem::drawSky() {
  Canvas& c = display_->canvas();
  const Vec2 size = c.size();
  if (const Texture* sky = skyOf(int(size.x), int(size.y)))
    c.image(*sky, {Vec2(0, 0), Vec2(size.x, 0), size, Vec2(0, size.y)});
  else
    c.verticalGradient({0, 0}, size, skyTop, skyBottom);
}

Vec2 RenderSystem::textureSize(const CameraTarget& target) {
  return {float(std::max(1, int(std::lround(target.size.x)))), float(std::max(1, int(std::lround(target.size.y))))};
}

void RenderSystem::prepare(Scene& scene) {
  // The first frame of a stage would otherwise fill each gradient and make each target, some 10 ms.
  const Vec2 frame = display_->size();
  skyOf(int(frame.x), int(frame.y));
  for (std::size_t i = 0; i < scene.rootCount(); ++i)
    for (CameraTarget* target : scene.root(i)->getComponentsInChildren<CameraTarget>(true)) {
      const Vec2 size = textureSize(*target);
      if (!target->texture_ || target->texture_->size() != size) {
        display_->canvas().flush();  // the old texture may still be waiting in a batch
        target->texture_ = display_->createTarget(int(size.x), int(size.y));
      }
      if (target->sky) skyOf(int(size.x), int(size.y));
    }
  // Pictures of sprites shown later (a hint's hand) would otherwise be read and decoded in that frame.
  for (std::size_t i = 0; i < scene.rootCount(); ++i)
    for (SpriteRenderer* sprite : scene.root(i)->getComponentsInChildren<SpriteRenderer>(true))
      if (!sprite->image.empty()) images_->get(sprite->image);
}

void RenderSystem::collect(Scene& scene) {
  drawables_.clear();
  for (Drawable* d : scene.findAll<Drawable>())
    if (d->isLive() && !(hidden_ && hidden_(d->object()))) drawables_.push_back(d);
  collected_ = true;
}

void RenderSystem::drawWorld(Scene& scene, const Camera& camera) {
  const bool ownCollection = !collected_;
  if (ownCollection) collect(scene);
  const double time = engine_->clock().time();
  View view(camera, display_->canvas(), *images_, *stamps_, time, liquid_.get());
  view.setShadowsOnly(shadowsOnly);
  order_.clear();
  for (Drawable* d : drawables_) order_.push_back({view.toCamera(d->sortPoint()).z, d, false});
  std::stable_sort(order_.begin(), order_.end(), [](const Sorted& a, const Sorted& b) { return a.depth > b.depth; });
  // The drops must all be known before their body can be drawn, at the place of the first of them.
  liquid_->begin(time);
  for (Sorted& s : order_)
    if (view.inFront(s.depth)) s.liquid = s.drawable->gatherLiquid(view);
  bool liquidDrawn = false;
  for (const Sorted& s : order_) {
    if (!view.inFront(s.depth)) continue;
    if (!s.liquid) {
      s.drawable->draw(view);
    } else if (!liquidDrawn) {
      liquidDrawn = true;
      if (!liquid_->empty()) liquid_->draw(display_->canvas());
    }
  }
  lastDrawn_ = int(order_.size());
  if (ownCollection) collected_ = false;
}

void RenderSystem::drawFrame() {
  Scene& scene = engine_->scene();
  Canvas& canvas = display_->canvas();
  display_->beginFrame();
  drawSky();
  collect(scene);

  auto drawsToTexture = [](const Camera& cam) {
    const CameraTarget* t = cam.object().getComponent<CameraTarget>();
    return t && t->isLive();
  };
  if (Camera* main = Camera::main(scene); main && !drawsToTexture(*main)) drawWorld(scene, *main);

  std::erase_if(targets_, [](const Ref<CameraTarget>& t) { return !t; });
  const std::vector<Ref<CameraTarget>> targets = targets_;  // a camera's drawing may switch targets
  for (const Ref<CameraTarget>& ref : targets) {
    CameraTarget* target = ref.get();
    if (!target || !target->isLive() || target->object().scene() != &scene) continue;
    const Camera* cam = target->object().getComponent<Camera>();
    if (!cam || !cam->isLive()) continue;
    const Vec2 size = textureSize(*target);
    if (!target->texture_ || target->texture_->size() != size) {
      canvas.flush();  // the old texture may still be waiting in a batch
      target->texture_ = display_->createTarget(int(size.x), int(size.y));
    }
    if (!target->texture_) continue;
    canvas.setTarget(target->texture_.get());
    canvas.clear(target->sky ? skyBottom : target->background);
    if (target->sky) drawSky();
    drawWorld(scene, *cam);
    canvas.setTarget(nullptr);
  }
  collected_ = false;

  const auto overlays = overlays_;  // an overlay may add or remove overlays while they run
  canvas.flush();  // the world's last batch is the world's cost
  const auto overlaysStart = std::chrono::steady_clock::now();
  for (const auto& [id, draw] : overlays) draw(canvas);
  // The interface's batches are still waiting for the renderer: they are its cost too.
  canvas.flush();
  engine_->countAsInterface(std::chrono::duration<double>(std::chrono::steady_clock::now() - overlaysStart).count());
  display_->present();
  stamps_->endFrame();
  flatStamps_->endFrame();
}

}  // namespace dw
