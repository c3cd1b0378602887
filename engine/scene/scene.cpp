#include "engine/scene/scene.h"

#include <algorithm>
#include <cassert>

#include "engine/scene/object_copy.h"
#include "engine/scene/routine_scheduler.h"

namespace dw {

// Contents: building and look-ups; the lifecycle walk; live and first-frame lists; per-frame handler
// passes; destruction.

Scene::Scene(SceneHost host, std::string name) : host_(host), name_(std::move(name)) {}

Scene::~Scene() {
  // Every disabled handler runs before any object is freed, so handlers may still reach other objects.
  for (std::size_t i = 0; i < roots_.size(); ++i) {
    Object& r = *roots_[i];
    r.dying_ = true;
    sync(r);
  }
  for (auto& r : roots_) takeOutOfLists(*r);
  roots_.clear();
}

// ---- building and look-ups ----

Object& Scene::createObject(std::string name, Object* parent) {
  assert((!parent || parent->scene() == this) && "a new object's parent is in the scene that makes it");
  return adopt(Object::create(std::move(name)), parent);
}

Object& Scene::adopt(std::unique_ptr<Object> tree, Object* parent) {
  assert(tree && !tree->parent_ && !tree->scene_ && "adopt takes a detached tree");
  if (parent) return parent->adoptChild(std::move(tree));
  Object& o = *tree;
  roots_.push_back(std::move(tree));
  o.setSceneRecursive(this);
  sync(o);
  return o;
}

Object& Scene::instantiate(const Object& original, const Vec3& position, const Quat& rotation) {
  std::unique_ptr<Object> copy = copyObject(original, host_.components, host_.log);
  copy->transform().setPose(position, rotation);
  return adopt(std::move(copy));
}

Object* Scene::findPath(std::string_view path) const {
  const Object* at = nullptr;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::string_view seg = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
    const std::size_t count = at ? at->children_.size() : roots_.size();
    auto childAt = [&](std::size_t i) -> const Object* { return at ? at->children_[i].get() : roots_[i].get(); };
    const Object* next = nullptr;
    if (seg.size() > 1 && seg[0] == '#' && seg.find_first_not_of("0123456789", 1) == std::string_view::npos) {
      const std::size_t index = std::stoul(std::string(seg.substr(1)));
      if (index < count) next = childAt(index);
    } else {
      for (std::size_t i = 0; i < count && !next; ++i)
        if (childAt(i)->name_ == seg) next = childAt(i);
    }
    if (!next) return nullptr;
    at = next;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return const_cast<Object*>(at);
}

Object* Scene::find(std::string_view name) const {
  // Depth first, as the roots and children stand; only objects active in the scene count.
  std::vector<const Object*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    if (!o->activeInScene_) continue;
    if (o->name_ == name) return const_cast<Object*>(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
  }
  return nullptr;
}

// ---- the lifecycle walk ----

void Scene::sync(Object& tree) {
  updateActiveFlags(tree);
  walk(tree);
}

void Scene::updateActiveFlags(Object& o) {
  const bool parentActive = o.parent_ ? o.parent_->activeInScene_ : true;
  o.activeInScene_ = o.scene_ == this && !o.dying_ && o.activeSelf_ && parentActive;
  for (auto& c : o.children_) updateActiveFlags(*c);
}

void Scene::walk(Object& o) {
  // Index loop: a handler may add components to this object while it is walked.
  for (std::size_t i = 0; i < o.components_.size(); ++i) syncComponent(*o.components_[i]);
  // Children as they stand now; one moved away meanwhile was synced by its move.
  std::vector<Object*> kids;
  kids.reserve(o.children_.size());
  for (auto& c : o.children_) kids.push_back(c.get());
  for (Object* c : kids)
    if (c->parent_ == &o) walk(*c);
}

void Scene::syncComponent(Component& c) {
  Object& o = *c.object_;
  if (o.activeInScene_ && !c.created_) {
    c.created_ = true;
    c.onCreated();
  }
  // Re-read everything: the handler above may have changed any of it.
  const bool shouldLive = c.created_ && c.enabled_ && o.activeInScene_;
  if (shouldLive && !c.live_) {
    c.live_ = true;
    addLive(c);
    c.onEnabled();
  } else if (!shouldLive && c.live_) {
    c.live_ = false;
    removeLive(c);
    c.onDisabled();
  }
  if (!o.activeInScene_ && c.routineCount_ > 0) host_.routines.stopAll(c);
}

// ---- live and first-frame lists ----

void Scene::addLive(Component& c) {
  ++liveCount_;
  // A component that left and came back within the frame takes its old place again, so a pass under way
  // neither skips it nor runs it twice.
  if (c.liveSlot_ < live_.size() && live_[c.liveSlot_] == nullptr && c.liveEpoch_ == liveEpoch_) {
    live_[c.liveSlot_] = &c;
  } else {
    c.liveSlot_ = live_.size();
    c.liveEpoch_ = liveEpoch_;
    live_.push_back(&c);
  }
  if (!c.started_ && !c.firstFrameQueued_) {
    c.firstFrameQueued_ = true;
    firstFrame_.push_back(&c);
  }
}

void Scene::removeLive(Component& c) {
  --liveCount_;
  assert(c.liveSlot_ < live_.size() && live_[c.liveSlot_] == &c && "a live component holds its own slot");
  live_[c.liveSlot_] = nullptr;
}

void Scene::forget(Component& c) {
  if (c.live_) {
    c.live_ = false;
    removeLive(c);
  }
  if (c.firstFrameQueued_) {
    std::replace(firstFrame_.begin(), firstFrame_.end(), &c, static_cast<Component*>(nullptr));
    c.firstFrameQueued_ = false;
  }
}

void Scene::unlist(Object& tree) {
  for (auto& c : tree.components_) {
    Component& k = *c;
    if (k.live_) {
      --liveCount_;
      live_[k.liveSlot_] = nullptr;
      k.liveSlot_ = SIZE_MAX;
    }
    if (k.firstFrameQueued_) {
      std::replace(firstFrame_.begin(), firstFrame_.end(), &k, static_cast<Component*>(nullptr));
      k.firstFrameQueued_ = false;
    }
  }
  for (auto& ch : tree.children_) unlist(*ch);
}

void Scene::relist(Object& tree) {
  for (auto& c : tree.components_)
    if (c->live_) addLive(*c);
  for (auto& ch : tree.children_) relist(*ch);
}

void Scene::adoptSurvivor(std::unique_ptr<Object> root) {
  Object& o = *root;
  roots_.push_back(std::move(root));
  o.setSceneRecursive(this);
  relist(o);
  sync(o);
}

void Scene::takeOutOfLists(Object& tree) {
  for (auto& c : tree.components_) forget(*c);
  for (auto& ch : tree.children_) takeOutOfLists(*ch);
}

void Scene::compactLive() {
  std::size_t out = 0;
  for (Component* c : live_) {
    if (!c) continue;
    c->liveSlot_ = out;
    live_[out++] = c;
  }
  live_.resize(out);
  ++liveEpoch_;  // reserved slots of components that left are gone now
  for (Component* c : live_) c->liveEpoch_ = liveEpoch_;
}

// ---- per-frame handler passes ----

void Scene::runFirstFrame() {
  const std::size_t n = firstFrame_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = firstFrame_[i];
    if (!c) continue;
    firstFrame_[i] = nullptr;
    c->firstFrameQueued_ = false;
    if (c->live_ && !c->started_) {
      c->started_ = true;
      c->onFirstFrame();
    }
  }
  // Components that became live during these handlers wait for the next frame.
  firstFrame_.erase(firstFrame_.begin(), firstFrame_.begin() + static_cast<std::ptrdiff_t>(n));
}

void Scene::runEveryFrame() {
  const std::size_t n = live_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = live_[i];
    if (c && c->started_) c->onFrame();
  }
}

void Scene::runInterface() {
  const std::size_t n = live_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (Component* c = live_[i]) c->onInterface();
}

// ---- destruction ----

void Scene::queueDestroy(Object& o) { destroyQueue_.push_back(o.ref()); }

void Scene::destroyPending() {
  // Disabled handlers may destroy more objects: loop until the queue stays empty.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> queue;
    queue.swap(destroyQueue_);
    for (auto& r : queue) {
      Object* o = r.get();
      if (!o) continue;  // went with an ancestor
      o->dying_ = true;  // the subtree goes inactive: disabled handlers run, routines stop
      sync(*o);
    }
    for (auto& r : queue) {
      Object* o = r.get();
      if (!o) continue;
      takeOutOfLists(*o);
      std::unique_ptr<Object> doomed = o->detach();
      doomed.reset();
    }
  }
  if (live_.size() > 2 * liveCount_ + 16) compactLive();
}

std::vector<std::unique_ptr<Object>> Scene::takeSurvivors() {
  std::vector<std::unique_ptr<Object>> out;
  for (std::size_t i = 0; i < roots_.size();) {
    Object& r = *roots_[i];
    if (!r.survives_) {
      ++i;
      continue;
    }
    // The object leaves this scene while its live components stay live: no handler runs for the move.
    unlist(r);
    std::unique_ptr<Object> s = std::move(roots_[i]);
    roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(i));
    s->setSceneRecursive(nullptr);
    out.push_back(std::move(s));
  }
  return out;
}

}  // namespace dw
