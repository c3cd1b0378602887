#include "engine/ui/interface.h"

#include <algorithm>
#include <cmath>
#include <system_error>

#include "engine/core/log.h"
#include "engine/input/pointer.h"
#include "engine/render/canvas.h"
#include "engine/render/display.h"
#include "engine/render/flat_stamps.h"
#include "engine/render/image_cache.h"
#include "engine/render/palette.h"
#include "engine/render/render_system.h"
#include "engine/render/shading.h"
#include "engine/render/texture.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/detail/card.h"
#include "engine/ui/fonts.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "engine/ui/text_choices.h"
#include "engine/ui/video.h"

namespace dw::ui {

namespace {

// The look of immediate-mode buttons: the game's primary button.
constexpr Color buttonFill = rgb(0xFF8A5B);
constexpr float buttonRoundness = 0.12f;
constexpr float buttonLabelShare = 0.42f;   // label letters as a share of the button's height
constexpr float buttonLabelMargin = 0.25f;  // least room either side of the label, as a share of the height
constexpr float buttonPressedScale = 0.95f;
constexpr const char* buttonFont = "DejaVuSans-Bold";

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

Interface& Interface::install(Engine& engine, const std::filesystem::path& contentFolder) {
  return engine.extensions().get<Interface>(engine, contentFolder);
}

Interface& Interface::of(Engine& engine) {
  if (Interface* ui = find(engine)) return *ui;
  std::filesystem::path content;
  if (RenderSystem* render = RenderSystem::find(engine)) content = render->images().folder().parent_path();
  return install(engine, content);
}

Interface* Interface::find(Engine& engine) { return engine.extensions().find<Interface>(); }

Interface::Interface(Engine& engine, std::filesystem::path contentFolder)
    : engine_(&engine),
      videoFolder_(contentFolder / "videos"),
      fonts_(std::make_unique<Fonts>(contentFolder / "fonts", engine.log())) {
  Pointer::of(engine);  // made first, so it latches before the step below reads it
  engine.addSystem(FramePhase::Input, [this] { processInput(); });
  hookOverlay();
  // Made after the render system, this dies before it and must take its overlay away; made before it,
  // the render system and its overlays are gone first.
  removeOverlayOnExit_ = render_ != nullptr;
  // A scene's loading is the time to open what its screens will need, not the frame a screen opens in.
  engine.addSceneObserver([this](Scene& scene) { prepareText(scene); });
  // Roots that became live before the interface was made did not find it.
  for (InterfaceRoot* root : engine.scene().findAll<InterfaceRoot>())
    if (root->isLive()) rootLive(*root);
  prefetchClips();
}

void Interface::prepareText(Scene& scene) {
  if (!render_) return;  // nothing is drawn, so nothing is worth opening
  const Rect safe = safeRect();
  const Vec2 screen = safe.size();
  for (std::size_t i = 0; i < scene.rootCount(); ++i)
    for (InterfaceRoot* root : scene.root(i)->getComponentsInChildren<InterfaceRoot>(true)) {
      DrawContext ctx{render_->display().canvas(), *this, &render_->display(), &render_->images(),
                      &render_->flatStamps(), {}, root->scaleFor(screen), 1, {0, 0}, Color{}};
      prepareObject(root->object(), safe, ctx);
      // A see-through backdrop is copied from a flat texture of its colour, as large as the screen.
      // Pictures are read and decoded here too: a clear screen's stars took some 5 ms each in its first frames.
      for (Image* image : root->object().getComponentsInChildren<Image>(true))
        if (!image->sprite.empty())
          render_->images().get(image->sprite);
        else if (!image->shadow && image->roundness <= 0)
          render_->flatStamps().prepareFill(image->color, int(std::ceil(screen.x)), int(std::ceil(screen.y)));
    }
}

void Interface::prepareObject(Object& object, const Rect& parent, DrawContext ctx) {
  // Laid out as drawObject lays it out; inactive objects too, as they will be once shown.
  ctx.rect = parent;
  if (Layout* layout = object.getComponent<Layout>()) ctx.rect = layout->place(parent, ctx.scale);
  for (Text* text : object.getComponents<Text>()) {
    if (!text->text.empty()) text->prepare(ctx);
    for (const TextChoices* source : object.getComponents<TextChoices>())
      for (const std::string& choice : source->textChoices()) text->prepareChoice(ctx, choice);
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) prepareObject(*object.child(i), ctx.rect, ctx);
}

void Interface::prefetchClips() {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(videoFolder_, ec)) {
    const std::filesystem::path& f = e.path();
    if ((f.extension() == ".gif" || f.extension() == ".webp") && e.is_regular_file(ec)) files.push_back(f);
  }
  if (files.empty()) return;
  VideoClip::startDecoders();
  prefetch_ = std::async(std::launch::async, [files = std::move(files)] {
    Prefetched out;
    for (const std::filesystem::path& f : files) {
      Decoded d;
      d.clip = VideoClip::decode(f.string(), d.error);
      out.emplace(f, std::move(d));
    }
    return out;
  });
}

Interface::~Interface() {
  if (removeOverlayOnExit_ && render_) render_->removeOverlay(overlay_);
}

void Interface::hookOverlay() {
  if (render_) return;
  render_ = RenderSystem::find(*engine_);
  if (render_) overlay_ = render_->addOverlay([this](Canvas& canvas) { draw(canvas); });
}

Vec2 Interface::screenSize() const {
  if (screenSize_) return screenSize_();
  if (render_) return render_->display().size();
  return {540, 960};
}

void Interface::setFontFolder(std::filesystem::path folder) { fonts_->setFolder(std::move(folder)); }

void Interface::setVideoFolder(std::filesystem::path folder) {
  if (prefetch_.valid()) prefetch_.wait();
  prefetch_ = {};
  prefetched_.clear();
  videoFolder_ = std::move(folder);
  clips_.clear();
}

std::shared_ptr<const VideoClip> Interface::clip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::filesystem::path file = videoFolder_ / std::filesystem::path(name);
  std::error_code ec;
  if (!file.has_extension()) {
    for (const char* ext : {".gif", ".webp"}) {
      std::filesystem::path candidate = file;
      candidate += ext;
      if (std::filesystem::is_regular_file(candidate, ec)) {
        file = candidate;
        break;
      }
    }
  }
  if (prefetch_.valid()) prefetched_ = prefetch_.get();
  std::shared_ptr<const VideoClip> clip;
  if (auto it = prefetched_.find(file); it != prefetched_.end()) {
    clip = std::move(it->second.clip);
    if (!clip) engine_->log().write(it->second.error);
    prefetched_.erase(it);
  } else if (std::filesystem::is_regular_file(file, ec)) {
    clip = VideoClip::load(file.string(), engine_->log());  // logs its own failure
  } else {
    engine_->log().write("Video \"" + std::string(name) + "\" not found in " + videoFolder_.string());
  }
  return clips_.emplace(std::string(name), std::move(clip)).first->second;
}

Rect Interface::safeRectOf(const Vec2& screen) const {
  return {0, 0, screen.x, std::max(1.0f, screen.y - std::clamp(coveredBottom_, 0.0f, screen.y * 0.5f))};
}

void Interface::rootLive(InterfaceRoot& root) {
  for (const Ref<InterfaceRoot>& r : roots_)
    if (r.get() == &root) return;
  roots_.push_back(root.ref<InterfaceRoot>());
}

void Interface::rootGone(InterfaceRoot& root) {
  std::erase_if(roots_, [&root](const Ref<InterfaceRoot>& r) { return r.get() == &root || !r; });
}

namespace {
// Child indices from the scene's root down to `o`: comparing two gives their depth-first scene order.
std::vector<std::size_t> placeOf(const Object& o) {
  std::vector<std::size_t> place;
  for (const Object* at = &o; at; at = at->parent()) place.push_back(at->siblingIndex());
  std::reverse(place.begin(), place.end());
  return place;
}
}  // namespace

std::vector<Interface::Tree> Interface::trees() {
  const Vec2 screen = safeRect().size();
  std::erase_if(roots_, [](const Ref<InterfaceRoot>& r) { return !r; });
  std::vector<std::pair<std::vector<std::size_t>, Tree>> found;
  for (const Ref<InterfaceRoot>& ref : roots_) {
    InterfaceRoot* root = ref.get();
    if (!root->isLive() || root->object().scene() != &engine_->scene()) continue;
    // A root inside another live tree is an ordinary object of that tree.
    bool nested = false;
    for (Object* above = root->object().parent(); above && !nested; above = above->parent())
      if (InterfaceRoot* r = above->getComponent<InterfaceRoot>(); r && r->isLive()) nested = true;
    if (!nested) found.push_back({placeOf(root->object()), {root, root->scaleFor(screen)}});
  }
  // By order, then in scene order, as trees are drawn.
  std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    if (a.second.root->order != b.second.root->order) return a.second.root->order < b.second.root->order;
    return a.first < b.first;
  });
  std::vector<Tree> out;
  out.reserve(found.size());
  for (auto& f : found) out.push_back(f.second);
  return out;
}

namespace {
// The uniform part of an interface object's own local scale (the smaller of x and y).
float ownScale(const Object& object) {
  const Vec3& s = object.transform().localScale();
  return std::min(s.x, s.y);
}
}  // namespace

void Interface::collectTargets(Object& object, const Rect& parent, float scale, bool root) {
  if (!object.activeInScene()) return;
  Rect rect = parent;
  if (Layout* layout = object.getComponent<Layout>()) rect = layout->screenRect_ = layout->place(parent, scale);
  Button* button = nullptr;
  bool blocks = false;
  for (const auto& c : object.components()) {
    if (!c->isLive()) continue;
    if (auto* b = dynamic_cast<Button*>(c.get()); b && !button) button = b;
    else if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->blocksInput) blocks = true;
  }
  const float f = root ? 1.0f : ownScale(object);
  if (f <= 0) return;  // flattened: neither it nor what it holds can be hit
  const Rect hit = f == 1.0f ? rect : rect.scaledAboutCentre(f);
  if (button) targets_.push_back({hit, button->ref<Button>()});
  else if (blocks) targets_.push_back({hit, {}});
  for (std::size_t i = 0; i < object.childCount(); ++i) collectTargets(*object.child(i), rect, scale);
}

void Interface::processInput() {
  hookOverlay();
  lastImmediate_ = std::move(immediate_);
  immediate_.clear();
  labelUses_.clear();
  Pointer& pointer = Pointer::of(*engine_);
  // A new press belongs to no immediate-mode button until one claims it in the interface phase.
  if (pointer.wentDown() || (!pointer.held() && !pointer.wentUp())) immediatePressed_.clear();

  targets_.clear();
  const Rect safe = safeRect();
  for (const Tree& t : trees()) collectTargets(t.root->object(), safe, t.scale, true);
  for (const Immediate& b : lastImmediate_) targets_.push_back({b.rect, {}});

  const Target* top = nullptr;
  for (auto it = targets_.rbegin(); it != targets_.rend() && !top; ++it)
    if (it->rect.contains(pointer.position())) top = &*it;
  over_ = top != nullptr;
  Button* under = top ? top->button.get() : nullptr;

  if (Button* b = pressed_.get()) b->held_ = false;
  if (pointer.wentDown()) pressed_ = under && under->interactable ? under->ref<Button>() : Ref<Button>();
  Button* b = pressed_.get();
  if (!b) return;
  const bool overIt = under == b && b->interactable;
  if (pointer.wentUp()) {
    pressed_ = nullptr;
    if (overIt) b->click();
  } else if (pointer.held()) {
    b->held_ = overIt;
  } else {
    pressed_ = nullptr;
  }
}

void Interface::draw(Canvas& canvas) {
  const Rect safe = safeRectOf(canvas.size());
  for (const Tree& t : trees()) {
    DrawContext ctx{canvas, *this, &render_->display(), &render_->images(), &render_->flatStamps(), {}, t.scale, 1, {0, 0},
                    Color{}};
    drawObject(t.root->object(), safe, ctx, true);
  }
  drawImmediate(canvas);
}

void Interface::drawObject(Object& object, const Rect& parent, DrawContext ctx, bool root) {
  if (!object.activeInScene()) return;
  ctx.rect = parent;
  if (Layout* layout = object.getComponent<Layout>()) ctx.rect = layout->screenRect_ = layout->place(parent, ctx.scale);
  // The object's own scale (an entrance popping an element in) shrinks it and what it holds about the
  // centre of its rectangle; a flattened element draws nothing.
  if (const float f = root ? 1.0f : ownScale(object); f != 1.0f) {
    if (f <= 0) return;
    ctx.offset += ctx.rect.centre() * (1 - f) * ctx.squish;
    ctx.squish *= f;
  }
  for (const auto& c : object.components()) {
    auto* b = dynamic_cast<Button*>(c.get());
    if (!b || !b->isLive()) continue;
    if (!b->interactable) {
      ctx.tint = times(ctx.tint, b->disabledTint);
    } else if (b->held_) {
      ctx.tint = times(ctx.tint, b->pressedTint);
      // Shrink about the button's own centre, after whatever shrinks the tree above it.
      const float f = b->pressedScale;
      ctx.offset += ctx.rect.centre() * (1 - f) * ctx.squish;
      ctx.squish *= f;
    }
    break;
  }
  for (const auto& c : object.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isLive()) g->draw(ctx);
  for (std::size_t i = 0; i < object.childCount(); ++i) drawObject(*object.child(i), ctx.rect, ctx);
}

bool Interface::immediateButton(std::string_view label, const Rect& pixels) {
  const Pointer& pointer = Pointer::of(*engine_);
  const int use = labelUses_[std::string(label)]++;
  std::string key = std::string(label) + '\x1f' + std::to_string(use);
  const bool inside = pixels.contains(pointer.position());
  if (pointer.wentDown() && inside) immediatePressed_ = key;
  const bool mine = immediatePressed_ == key;
  // "Play##menu" shows "Play": what follows ## only tells buttons of one label apart.
  const std::string_view shown = label.substr(0, label.find("##"));
  immediate_.push_back({std::move(key), std::string(shown), pixels, mine && pointer.held() && inside});
  return mine && pointer.wentUp() && inside;
}

const Texture* Interface::label(std::string_view text, int pixels) {
  if (!render_ || text.empty() || pixels < 1) return nullptr;
  std::string key = std::string(text) + '\x1f' + std::to_string(pixels);
  auto it = labels_.find(key);
  if (it == labels_.end()) {
    const dw::Image image = fonts_->render(buttonFont, pixels, text, 0, LineAlign::Centre);
    std::unique_ptr<Texture> texture = image.width() > 0 ? render_->display().createTexture(image) : nullptr;
    it = labels_.emplace(std::move(key), Label{std::move(texture), 0}).first;
  }
  it->second.usedInFrame = engine_->clock().frameCount();
  return it->second.texture.get();
}

void Interface::drawImmediate(Canvas& canvas) {
  for (const Immediate& b : immediate_) {
    const Rect r = b.held ? b.rect.scaledAboutCentre(buttonPressedScale) : b.rect;
    if (r.width <= 0 || r.height <= 0) continue;
    const float radius = buttonRoundness * r.height;
    detail::drawCardShadow(canvas, r, radius, std::max(1.0f, r.height * (b.held ? 0.03f : 0.06f)), 1);
    canvas.roundedRect(r.min(), r.max(), radius, b.held ? darker(buttonFill, 0.12f) : buttonFill);
    const Texture* t = label(b.label, int(std::lround(b.rect.height * buttonLabelShare)));
    // A label wider than the button, less a margin either side, is drawn smaller.
    const float room = b.rect.width - 2 * buttonLabelMargin * b.rect.height;
    if (t && t->size().x > room && room > 0)
      t = label(b.label, int(std::floor(b.rect.height * buttonLabelShare * room / t->size().x)));
    if (t) {
      const Vec2 size = t->size() * (b.held ? buttonPressedScale : 1.0f);
      const Vec2 min = glm::round(r.centre() - size / 2.0f);
      canvas.image(*t, {min, Vec2(min.x + size.x, min.y), min + size, Vec2(min.x, min.y + size.y)});
    }
  }
  // Labels of buttons that no longer show are let go.
  const std::uint64_t frame = engine_->clock().frameCount();
  std::erase_if(labels_, [frame](const auto& entry) { return entry.second.usedInFrame != frame; });
}

}  // namespace dw::ui
