#pragma once
// Private to the physics world's own source files (world_impl.cpp and the world_*.cpp beside this
// header): keys that tell when an object moved, poses in the plane, the log line naming a component, and
// the plane shapes made from colliders.

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/detail/box2d_math.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace dw {
class Collider;
}

namespace dw::detail {

// ---- keys and poses of objects ----

inline std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

inline constexpr ChainKeys rootKeys{1, 1};

inline ChainKeys extend(const ChainKeys& up, const Object& o) {
  const auto id = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&o));
  return ChainKeys{mix(mix(up.pose, id), o.transform().version()), mix(up.path, id)};
}

inline ChainKeys keysUp(const Object* o) { return o ? extend(keysUp(o->parent()), *o) : rootKeys; }

// Siblings share their parent's keys: one walk up per run of siblings.
struct KeyCache {
  const Object* parent = nullptr;
  ChainKeys keys;
  const ChainKeys& parentKeys(const Object& o) {
    const Object* p = o.parent();
    if (!p) return rootKeys;
    if (p != parent) {
      parent = p;
      keys = keysUp(p);
    }
    return keys;
  }
  ChainKeys of(const Object& o) { return extend(parentKeys(o), o); }
};

// Keys of the path from `o` up to `top` (excluded); none when `top` is no longer above `o`.
inline std::optional<ChainKeys> keysBelow(const Object& o, const Object& top) {
  ChainKeys k = rootKeys;
  for (const Object* x = &o; x != &top; x = x->parent()) {
    if (!x) return std::nullopt;
    k = extend(k, *x);
  }
  return k;
}

inline Vec3 worldScale(const Object& o) {
  Vec3 s(1.0f);
  for (const Object* x = &o; x; x = x->parent()) s *= x->transform().localScale();
  return glm::abs(s);
}

inline PlanePose planePose(const Vec3& p, const Quat& q) { return PlanePose{toB2(p), turnAboutZ(q)}; }
inline PlanePose worldPose(const Object& o) { return planePose(o.transform().position(), o.transform().rotation()); }

// `local` placed in `frame`.
inline PlanePose compose(const PlanePose& frame, const PlanePose& local) {
  const b2Rot r(frame.angle);
  return PlanePose{frame.p + b2Mul(r, local.p), frame.angle + local.angle};
}

// The angle `to` minus `from`, in (-pi, pi].
inline float turnBetween(float from, float to) {
  float d = std::remainder(to - from, 2.0f * b2_pi);
  return d;
}

inline std::string where(const Component& c, const char* type) { return std::string(type) + " on \"" + c.object().name() + "\""; }

/// A collider's outline in the plane, world units, in its own frame: boxes and circles (a capsule is a box
/// between two circles); and its half extent in z.
struct PlaneShape {
  struct Part {
    bool circle = true;
    b2Vec2 center{0.0f, 0.0f};
    float radius = 0.0f;    // circle
    b2Vec2 half{0.0f, 0.0f};  // box
  };
  std::vector<Part> parts;
  float halfDepth = 0.0f;
  float area() const;
};

/// The plane shape of a collider at `scale` (the object's world scale); sizes too small get one log line and
/// a safe value.
PlaneShape makeShape(const Collider& c, const Vec3& scale);

}  // namespace dw::detail
