#include "engine/camera/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

#include "engine/scene/extensions.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/type_builder.h"

namespace dw {

void Camera::describe(TypeBuilder<Camera>& t) {
  t.field("fieldOfView", &Camera::fieldOfView);
  t.field("nearClip", &Camera::nearClip);
  t.field("farClip", &Camera::farClip);
  t.field("minAspect", &Camera::minAspect);
}

namespace {

/// The live cameras of an engine's scenes, in the order they became live. A camera on a root that survives
/// a scene change stays live, so it stays here and is found in the new scene.
struct LiveCameras : Extension {
  std::vector<Ref<Camera>> list;
};

}  // namespace

void Camera::onEnabled() { scene().engineExtensions().get<LiveCameras>().list.push_back(ref<Camera>()); }

void Camera::onDisabled() {
  if (LiveCameras* live = scene().engineExtensions().find<LiveCameras>())
    std::erase_if(live->list, [this](const Ref<Camera>& c) { return c.get() == this || !c; });
}

Camera* Camera::main(Scene& scene) {
  Camera* found = nullptr;
  int candidates = 0;
  if (const LiveCameras* live = scene.engineExtensions().find<LiveCameras>())
    for (const Ref<Camera>& ref : live->list) {
      Camera* c = ref.get();
      if (c && c->isLive() && c->object().scene() == &scene && c->object().compareTag("MainCamera")) {
        found = c;
        ++candidates;
      }
    }
  if (candidates <= 1) return found;
  // Several: the first in the scene's order, which the order they became live need not follow.
  for (Camera* c : scene.findAll<Camera>())
    if (c->isLive() && c->object().compareTag("MainCamera")) return c;
  return nullptr;
}

Vec2 Camera::viewSize(const Vec2& screenSize) const {
  return {screenSize.x, std::max(1.0f, screenSize.y * (1 - std::clamp(coveredBottom, 0.0f, 0.9f)))};
}

float Camera::halfHeightAtOne(const Vec2& view) const {
  const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
  const float h = std::tan(glm::radians(fov) * 0.5f);
  const float aspect = view.x / view.y;
  return minAspect > 0 && aspect < minAspect ? h * minAspect / aspect : h;
}

Mat4 Camera::viewMatrix() const {
  const Transform& t = object().transform();
  const Mat4 rot = glm::mat4_cast(glm::inverse(t.rotation()));
  return glm::translate(rot, -t.position());
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, const Vec2& screenSize) const {
  const Transform& t = object().transform();
  const Vec3 p = glm::inverse(t.rotation()) * (world - t.position());
  const Vec2 view = viewSize(screenSize);
  const float h = halfHeightAtOne(view);
  const float aspect = view.x / view.y;
  // A point on the camera plane has no screen position; push it infinitely far out instead of dividing by 0.
  const float depth = std::abs(p.z) < 1e-6f ? 1e-6f : p.z;
  const float ndcX = p.x / (depth * h * aspect);
  const float ndcY = p.y / (depth * h);
  return {(ndcX + 1) * 0.5f * view.x, (1 - ndcY) * 0.5f * view.y, p.z};
}

Ray Camera::screenPointToRay(const Vec2& pixel, const Vec2& screenSize) const {
  const Transform& t = object().transform();
  const Vec2 view = viewSize(screenSize);
  const float h = halfHeightAtOne(view);
  const float aspect = view.x / view.y;
  const float ndcX = pixel.x / view.x * 2 - 1;
  const float ndcY = 1 - pixel.y / view.y * 2;
  const Vec3 local(ndcX * h * aspect, ndcY * h, 1);  // on the plane at distance 1
  const Quat rot = t.rotation();
  Ray ray;
  ray.origin = t.position() + rot * (local * nearClip);
  ray.direction = glm::normalize(rot * local);
  return ray;
}

void registerCameraComponents(ComponentRegistry& types) { registerComponent<Camera>(types, "Camera"); }

}  // namespace dw
