#pragma once
// The base of every component: optional handlers that the engine calls at fixed moments, and routines.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace dw {

class Object;
class Scene;
class Engine;
class Clock;
class Log;
class Collider;

/// A behaviour attached to one object. The object owns it; the engine calls its handlers.
///
/// Created runs once, the first time its object is active in the scene. Enabled runs right after it and
/// each time the component becomes live (object active in the scene and enabled flag on); disabled mirrors
/// it. First frame runs once, at the start of the frame after it first became live, before its first
/// every-frame step. Deactivating the object stops the component's routines; switching the component off
/// does not. The full rules are in docs/architecture.md.
class Component {
 public:
  Component() = default;
  /// Copies only the enabled flag; a copy starts unattached, not created, with no routines.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component();

  /// The owning object; valid for the component's whole life.
  Object& object() const { return *object_; }
  /// The owning object's scene; the object must be attached.
  Scene& scene() const;
  /// True while the owning object is in a scene, so scene() and engine() may be asked.
  bool attached() const;
  /// The engine running the scene.
  Engine& engine() const;
  /// The engine's clock: game time, real time, frame count.
  const Clock& time() const;
  /// The engine's log; the object must be attached.
  Log& log() const;

  /// The component's own flag, on by default.
  bool enabled() const { return enabled_; }
  /// Switching it runs enabled or disabled at once when that changes whether the component is live.
  void setEnabled(bool on);
  /// Enabled, created, and its object active in the scene: the state in which handlers run.
  bool isLive() const { return live_; }

  /// Starts a member routine of this component with at most one argument, running it at once up to its
  /// first wait. Refused (with a log line, returning 0) while the object is inactive.
  template <class C, class... Params, class... Args>
  RoutineId startRoutine(Routine (C::*routine)(Params...), Args&&... args) {
    static_assert(sizeof...(Params) <= 1, "a routine takes at most one argument");
    static_assert((!std::is_reference_v<Params> && ...), "routine arguments are taken by value");
    static_assert(std::is_base_of_v<Component, C>);
    assert(routine && "startRoutine needs a member routine");
    C* self = static_cast<C*>(this);
    if (!canStartRoutine()) return 0;
    return adoptRoutine((self->*routine)(std::forward<Args>(args)...));
  }
  /// Starts an already-made routine (a lambda coroutine, say) on this component.
  RoutineId startRoutine(Routine routine) {
    if (!canStartRoutine()) return 0;
    return adoptRoutine(std::move(routine));
  }
  /// Stops one routine of this component; a stopped routine never resumes. Unknown ids are ignored.
  void stopRoutine(RoutineId id);
  /// Stops every routine of this component.
  void stopAllRoutines();
  /// Routines of this component that have not ended.
  int routineCount() const { return routineCount_; }

  /// A handle that turns null when this component is destroyed.
  Ref<Component> baseRef() { return Ref<Component>(this, token_); }
  /// A typed handle to this component.
  template <class T>
  Ref<T> ref() {
    return Ref<T>(static_cast<T*>(this), token_);
  }

 protected:
  virtual void onCreated() {}
  virtual void onEnabled() {}
  virtual void onDisabled() {}
  virtual void onFirstFrame() {}
  virtual void onFrame() {}
  /// A solid collider of this object started touching `other`.
  virtual void onContactBegin(Collider& other) { (void)other; }
  /// `other` started overlapping a trigger volume of this object, or this object entered `other`.
  virtual void onTriggerEnter(Collider& other) { (void)other; }
  /// The overlap reported by onTriggerEnter ended.
  virtual void onTriggerExit(Collider& other) { (void)other; }
  /// Immediate-mode interface drawing and input.
  virtual void onInterface() {}
  virtual void onFocusChanged(bool focused) { (void)focused; }
  virtual void onPaused() {}
  virtual void onResumed() {}
  virtual void onQuit() {}

 private:
  friend class Scene;
  friend class Object;
  friend class RoutineScheduler;
  friend struct HandlerCalls;

  bool canStartRoutine();
  RoutineId adoptRoutine(Routine routine);

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;
  bool started_ = false;       // first frame has run
  bool firstFrameQueued_ = false;
  std::size_t liveSlot_ = SIZE_MAX;  // index in the scene's live list, kept while its slot is reserved
  std::uint64_t liveEpoch_ = 0;      // the live list's compaction count when liveSlot_ was given
  int routineCount_ = 0;
  std::shared_ptr<LifeToken> token_ = std::make_shared<LifeToken>();
};

/// The engine's way into the protected handlers, for the physics and interface systems.
struct HandlerCalls {
  static void contactBegin(Component& c, Collider& other) { c.onContactBegin(other); }
  static void triggerEnter(Component& c, Collider& other) { c.onTriggerEnter(other); }
  static void triggerExit(Component& c, Collider& other) { c.onTriggerExit(other); }
  static void interface(Component& c) { c.onInterface(); }
  static void focusChanged(Component& c, bool focused) { c.onFocusChanged(focused); }
  static void paused(Component& c) { c.onPaused(); }
  static void resumed(Component& c) { c.onResumed(); }
  static void quit(Component& c) { c.onQuit(); }
};

}  // namespace dw
