#pragma once
// A scene object: name, tag, layer, active flag, transform, components and children.

#include <cassert>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace dw {

class Scene;

/// One node of the scene tree. Parents own their children; a scene owns its root objects.
/// An object is active in the scene only when it and every ancestor are active and it is attached to a scene.
class Object {
 public:
  /// A new object outside any scene (a scene file builds trees this way before adopting them).
  static std::unique_ptr<Object> create(std::string name);
  ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  /// Tag compared by game code ("Water", "Pin", ...); "Untagged" by default.
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  /// Layer 0 to 31, for ray masks and restart rules; 0 by default.
  int layer() const { return layer_; }
  void setLayer(int layer);

  /// The object's own active flag.
  bool activeSelf() const { return activeSelf_; }
  /// True when this object and all ancestors are active and it is in a scene.
  bool activeInScene() const { return activeInScene_; }
  /// Switches the own flag; runs created, enabled and disabled handlers under it at once.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  /// Parent object, or null for a root.
  Object* parent() const { return parent_; }
  /// The scene this object is attached to, or null while it is detached.
  Scene* scene() const { return scene_; }
  std::size_t childCount() const { return children_.size(); }
  /// Child by index (first child = 0), or null when out of range.
  Object* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  /// Position among the parent's children (or among the scene's roots).
  std::size_t siblingIndex() const;
  /// Direct child by name, or null.
  Object* findChild(std::string_view name) const;
  /// True when `other` is this object or one of its ancestors.
  bool isSelfOrDescendantOf(const Object& other) const;

  /// Creates a new child at the end of the child list; active, with an identity local pose.
  Object& createChild(std::string name);
  /// Moves a detached tree under this object, at the end of the child list.
  Object& adoptChild(std::unique_ptr<Object> child);
  /// Moves this object under `newParent` (null: a root of its scene). With keepWorldPose the world
  /// position and rotation stay; otherwise the local values stay.
  void setParent(Object* newParent, bool keepWorldPose = true);

  /// Adds a component; if the object is active in the scene its created and enabled handlers run at once.
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attachComponent(std::move(c));
    return ref;
  }
  /// Adds an already-built component (scene files and copies use this).
  Component& attachComponent(std::unique_ptr<Component> component);

  /// First component of type T on this object (any enabled state), or null.
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  /// Every component of type T on this object.
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// First component of type T on this object or below it, depth first; inactive objects are skipped
  /// unless includeInactive.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInScene_ && scene_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (auto& ch : children_)
      if (T* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// Every component of type T on this object and below it, depth first.
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  /// Components in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Destroys this object and its subtree at the end of the frame (disabled handlers run first).
  void destroy();
  /// True once destroy() was called; the object lives until the end of the frame.
  bool destroyPending() const { return destroyPending_; }
  /// Keeps this object's root alive when the scene is replaced.
  void markSurvivesSceneChange();
  /// True when this object (it must be a root) is kept across scene changes.
  bool survivesSceneChange() const { return survives_; }

  /// A handle that turns null when this object is destroyed.
  Ref<Object> ref() { return Ref<Object>(this, token_); }

 private:
  friend class Scene;
  explicit Object(std::string name);

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInScene_ && scene_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->template collectInChildren<T>(out, includeInactive);
  }
  /// Removes this object from its parent (or the scene's roots) and hands back ownership.
  std::unique_ptr<Object> detach();
  void setSceneRecursive(Scene* scene);

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInScene_ = false;
  bool destroyPending_ = false;
  bool dying_ = false;  // set at the end of the frame of destroy(), when its handlers run
  bool survives_ = false;
  Transform transform_{*this};
  Object* parent_ = nullptr;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

}  // namespace dw
