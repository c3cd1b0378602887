/*
 * Maintains the object tree: who owns each object, its parent link and the scene it belongs to.
 * Ownership sits in the parent's child list or, for roots, in the scene's list, and moves between
 * them as a unique pointer. Changes to the tree or to an active flag end in a call to the scene's
 * sync, which brings active state and handlers up to date, so links must be complete before it.
 */
#include "engine/scene/object.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace dw {

Object::Object(std::string name) : name_(std::move(name)) {}

std::unique_ptr<Object> Object::create(std::string name) { return std::unique_ptr<Object>(new Object(std::move(name))); }

Object::~Object() {
  token_->alive = false;
  // Children and components go first, while this object is still whole for their destructors.
  children_.clear();
  components_.clear();
}

void Object::setLayer(int layer) {
  assert(layer >= 0 && layer <= 31 && "layers are 0 to 31");
  layer_ = std::clamp(layer, 0, 31);
}

void Object::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (scene_) scene_->sync(*this);
}

std::size_t Object::siblingIndex() const {
  // A detached tree's top has neither parent nor scene. Its own child list then stands in; the
  // object is not in it, so the result is 0.
  const auto& list = parent_ ? parent_->children_ : scene_ ? scene_->roots_ : children_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

Object* Object::findChild(std::string_view name) const {
  for (auto& c : children_)
    if (c->name_ == name) return c.get();
  return nullptr;
}

bool Object::isSelfOrDescendantOf(const Object& other) const {
  for (const Object* o = this; o; o = o->parent_)
    if (o == &other) return true;
  return false;
}

Object& Object::createChild(std::string name) { return adoptChild(create(std::move(name))); }

Object& Object::adoptChild(std::unique_ptr<Object> child) {
  assert(child && !child->parent_ && !child->scene_ && "adoptChild takes a detached tree");
  Object& c = *child;
  c.parent_ = this;
  children_.push_back(std::move(child));
  if (scene_) {
    // The whole subtree needs its scene before sync, because handlers run there may ask any
    // component below for scene().
    c.setSceneRecursive(scene_);
    scene_->sync(c);
  }
  return c;
}

void Object::setSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& c : children_) c->setSceneRecursive(scene);
}

// Needs a parent or a scene. Only the parent link is cleared: scene_ stays set, which setParent
// relies on to reach the roots list afterwards.
std::unique_ptr<Object> Object::detach() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](auto& p) { return p.get() == this; });
  assert(it != list.end() && "an object is among its parent's children");
  std::unique_ptr<Object> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return self;
}

namespace {
Vec3 worldScale(const Object* o) {
  Vec3 s(1);
  // Multiplies the local scales up to the root and leaves rotation out, so it is a plain per-axis
  // product. A null object gives 1.
  for (; o; o = o->parent()) s *= o->transform().localScale();
  return s;
}
}  // namespace

void Object::setParent(Object* newParent, bool keepWorldPose) {
  assert((parent_ || scene_) && "setParent needs an attached object; use adoptChild for detached trees");
  assert((!newParent || newParent->scene_ == scene_) && "objects move only within their scene");
  assert((!newParent || !newParent->isSelfOrDescendantOf(*this)) && "an object cannot go under itself");
  if (newParent == parent_) return;
  // World values are read while the old parent is still linked; after detach() they would be
  // worked out without it.
  const Vec3 pos = transform_.position();
  const Quat rot = transform_.rotation();
  const Vec3 scale = worldScale(this);
  std::unique_ptr<Object> self = detach();
  if (newParent) {
    parent_ = newParent;
    newParent->children_.push_back(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
  }
  if (keepWorldPose) {
    transform_.setPose(pos, rot);
    const Vec3 ps = worldScale(parent_);
    // Dividing by the new parent's scale keeps the world scale: local 2 under a parent of 3 is 6,
    // and under a parent of 2 becomes 6 / 2 = 3. If the parent is 0 on some axis no local scale
    // can do this, so the old one stays.
    if (ps.x != 0 && ps.y != 0 && ps.z != 0) transform_.setLocalScale(scale / ps);
  } else {
    // Local values stay; only the version moves so that the physics world sees the new world pose.
    transform_.setLocalPosition(transform_.localPosition());
  }
  if (scene_) scene_->sync(*this);
}

Component& Object::attachComponent(std::unique_ptr<Component> component) {
  assert(component && !component->object_ && "attachComponent takes a component of no object");
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  // Comes last because created and enabled handlers may run inside it and expect the component to
  // have its object and be in the list. On an inactive object nothing runs yet.
  if (scene_ && activeInScene_) scene_->syncComponent(c);
  return c;
}

void Object::destroy() {
  if (destroyPending_) return;
  destroyPending_ = true;
  if (scene_) scene_->queueDestroy(*this);
}

void Object::markSurvivesSceneChange() {
  Object* root = this;
  while (root->parent_) root = root->parent_;
  // The flag goes on whichever object is the root at the time of the call; moving this object to
  // another root later does not carry it along.
  root->survives_ = true;
}

}  // namespace dw
