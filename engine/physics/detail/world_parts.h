#pragma once
// Private to the physics world's own source files (world_impl.cpp and the world_*.cpp beside this
// header): keys that tell when an object moved, placing Bullet bodies, the log line naming a component,
// and shapes made from colliders.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/physics/detail/bullet_math.h"
#include "engine/physics/detail/world_impl.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace dw {
class Collider;
}

namespace dw::detail {

// ---- keys and poses of objects ----

inline std::uint64_t mix(std::uint64_t h, std::uint64_t v) { return h ^ (v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2)); }

inline constexpr ChainKeys kRootKeys{1, 1};

inline ChainKeys extend(const ChainKeys& up, const Object& o) {
  const auto id = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&o));
  return ChainKeys{mix(mix(up.pose, id), o.transform().version()), mix(up.path, id)};
}

inline ChainKeys keysUp(const Object* o) { return o ? extend(keysUp(o->parent()), *o) : kRootKeys; }

// Siblings share their parent's keys: one walk up per run of siblings.
struct KeyCache {
  const Object* parent = nullptr;
  ChainKeys keys;
  const ChainKeys& parentKeys(const Object& o) {
    const Object* p = o.parent();
    if (!p) return kRootKeys;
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
  ChainKeys k = kRootKeys;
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

inline btTransform worldPose(const Object& o) { return toBt(o.transform().position(), o.transform().rotation()); }

// Sets where a Bullet body is and was, so no velocity is made up from the jump.
inline void place(btRigidBody& body, const btTransform& t) {
  body.setWorldTransform(t);
  body.setInterpolationWorldTransform(t);
}

inline void glideStep(btRigidBody& body, Glide& g) {
  const btTransform& cur = body.getWorldTransform();
  const btScalar f = btScalar(1) / btScalar(g.stepsLeft);
  const btVector3 p = cur.getOrigin().lerp(g.target.getOrigin(), f);
  const btQuaternion q = cur.getRotation().slerp(g.target.getRotation(), f);
  body.setWorldTransform(btTransform(q, p));
  body.activate(true);
  --g.stepsLeft;
}

inline std::string where(const Component& c, const char* type) { return std::string(type) + " on \"" + c.object().name() + "\""; }

/// Past this many objects the world leaves the sweep broadphase for the tree (btAxisSweep3 holds 16384).
inline constexpr int kSweepHandleLimit = 16000;

/// The Bullet shape of a collider at `scale` (the object's world scale); sizes too small get one log line
/// and a safe value.
std::unique_ptr<btCollisionShape> makeShape(const Collider& c, const Vec3& scale);

}  // namespace dw::detail
