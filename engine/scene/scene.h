#pragma once
// One loaded scene: its root objects, look-ups, and the lifecycle walk that runs component handlers.
//
// Sections: building and look-ups; lifecycle (used by Object, Component and Engine).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/extensions.h"
#include "engine/scene/object.h"

namespace dw {

class Clock;
class ComponentRegistry;
class Engine;
class Log;
class RoutineScheduler;

/// What a scene needs of the engine that runs it, handed over by the engine (engine/runtime/engine.h), so
/// the scene and its components never need the engine's own header. Every part outlives the scene.
struct SceneHost {
  Engine& engine;
  RoutineScheduler& routines;
  const Clock& clock;
  ExtensionSlots& extensions;  // the engine's services
  const ComponentRegistry& components;  // the engine's component classes, for copies
  Log& log;                             // the engine's log
};

/// Owns root objects through unique_ptr. Handler calls are made here and nowhere else, so the rules of
/// docs/architecture.md hold in one place.
class Scene {
 public:
  Scene(SceneHost host, std::string name);
  /// Runs disabled handlers for every live component, then destroys every object.
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return host_.engine; }
  /// The engine's routines, clock and services, for what lies below the engine.
  RoutineScheduler& routines() const { return host_.routines; }
  const Clock& clock() const { return host_.clock; }
  ExtensionSlots& engineExtensions() const { return host_.extensions; }
  /// The engine's log, for lines about this scene's objects.
  Log& log() const { return host_.log; }
  const std::string& name() const { return name_; }
  /// Services of this scene (its physics world, say), made on first use. They outlive every object of
  /// the scene: its disabled handlers may still use them while it is torn down.
  ExtensionSlots& extensions() { return extensions_; }

  /// A new active object with an identity pose, at the end of `parent`'s children (or of the roots).
  Object& createObject(std::string name, Object* parent = nullptr);
  /// Attaches a detached tree under `parent` (or as a root) and runs the handlers its activation calls for.
  Object& adopt(std::unique_ptr<Object> tree, Object* parent = nullptr);
  /// A copy of `original` with its components and their field values, as a root at the given world pose.
  /// References inside the copied tree point at the copies. Handlers run as for adopt.
  Object& instantiate(const Object& original, const Vec3& position, const Quat& rotation);

  std::size_t rootCount() const { return roots_.size(); }
  Object* root(std::size_t index) const { return index < roots_.size() ? roots_[index].get() : nullptr; }

  /// The object at a path of names or #N child indices from a root ("Stages/#3/paper boat"), active or
  /// not; the first match at each step. Null when nothing is there.
  Object* findPath(std::string_view path) const;
  /// The first object active in the scene with this name, depth first over the roots, or null.
  Object* find(std::string_view name) const;
  /// Every component of type T whose object is active in the scene, depth first.
  template <class T>
  std::vector<T*> findAll() const {
    std::vector<T*> out;
    for (auto& r : roots_) r->collectInChildren<T>(out, false);
    return out;
  }
  /// The first component of type T whose object is active in the scene, or null.
  template <class T>
  T* findFirst() const {
    for (auto& r : roots_)
      if (T* t = r->getComponentInChildren<T>(false)) return t;
    return nullptr;
  }

  // Lifecycle. The engine calls these in the frame order; Object and Component call the sync functions.

  /// First-frame handlers of components that became live before this frame began.
  void runFirstFrame();
  /// Every-frame handlers of live components that have had their first frame.
  void runEveryFrame();
  /// Immediate-mode interface handlers of live components.
  void runInterface();
  /// Calls `fn` on every live component in the order they became live (focus, pause, quit, physics).
  template <class Fn>
  void forEachLive(Fn&& fn) {
    const std::size_t n = live_.size();
    for (std::size_t i = 0; i < n; ++i)
      if (Component* c = live_[i]) fn(*c);
  }
  /// Destroys the objects whose destroy() was called this frame.
  void destroyPending();
  /// Takes out the roots that survive a scene change, for the next scene.
  std::vector<std::unique_ptr<Object>> takeSurvivors();
  /// Attaches a root taken from the previous scene by takeSurvivors; its live components stay live
  /// without running their handlers again.
  void adoptSurvivor(std::unique_ptr<Object> root);
  /// Components live right now.
  std::size_t liveCount() const { return liveCount_; }

 private:
  friend class Object;
  friend class Component;

  /// Recomputes the active flags of `tree` from its parent and brings every component in line.
  void sync(Object& tree);
  void updateActiveFlags(Object& o);
  void walk(Object& o);
  void syncComponent(Component& c);
  void addLive(Component& c);
  void removeLive(Component& c);
  void forget(Component& c);
  void queueDestroy(Object& o);
  void takeOutOfLists(Object& tree);
  void unlist(Object& tree);
  void relist(Object& tree);
  void compactLive();

  SceneHost host_;
  std::string name_;
  ExtensionSlots extensions_;  // declared before roots_: destroyed after every object
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Component*> live_;           // in the order they became live; null = slot of one that left
  std::size_t liveCount_ = 0;
  std::uint64_t liveEpoch_ = 0;            // grows at each compaction of live_, which moves the slots
  std::vector<Component*> firstFrame_;     // waiting for their first-frame handler
  std::vector<Ref<Object>> destroyQueue_;
};

}  // namespace dw
