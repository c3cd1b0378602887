// Picking through the camera: the ray from a screen point finds what the player sees under it.

#include <ostream>

#include "engine/camera/camera.h"
#include "tests/engine/physics/physics_fixture.h"

namespace dw::test {
namespace {

struct PickCase {
  const char* name;
  Vec2 screen;        // window size in pixels
  bool triggerInFront;
  bool layer2InFront;
  const char* expected;
};
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }

class ScreenRays : public PhysicsTest, public ::testing::WithParamInterface<PickCase> {};

// The camera stands at z = -10 and the boxes lie along +z in front of it, with Far made before
// Near so that creation order cannot decide the hit. No frame is run before the ray is cast.
TEST_P(ScreenRays, TheCentreRayHitsWhatTheCameraSeesFirst) {
  const PickCase& c = GetParam();
  Object& eye = scene.createObject("Eye");
  eye.transform().setPosition({0, 0, -10});
  Camera& cam = eye.addComponent<Camera>();
  box("Far", {0, 0, 6}, {1, 1, 1});
  box("Near", {0, 0, 3}, {1, 1, 1});
  if (c.triggerInFront) zone("Zone", {0, 0, 0}, {1, 1, 1});
  if (c.layer2InFront) box("Glass", {0, 0, 0}, {1, 1, 1}).setLayer(2);
  // Half the window size is its centre, which looks straight ahead whatever the aspect ratio; the
  // portrait and landscape cases should therefore agree.
  const Ray ray = cam.screenPointToRay(c.screen * 0.5f, c.screen);
  // Layers and triggers are left at their defaults, so the cases also pin those down: a trigger is
  // hit, while a box on layer 2 is passed over.
  const auto hit = raycast(scene, ray.origin, ray.direction, 100.0f);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Physics, ScreenRays,
                         ::testing::Values(PickCase{"portraitNearer", {540, 960}, false, false, "Near"},
                                           PickCase{"landscapeNearer", {1920, 1080}, false, false, "Near"},
                                           PickCase{"hitsTrigger", {540, 960}, true, false, "Zone"},
                                           PickCase{"ignoresLayer2", {540, 960}, false, true, "Near"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw::test
