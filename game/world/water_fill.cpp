#include "game/world/water_fill.h"

#include <cmath>
#include <exception>
#include <memory>

#include "engine/core/log.h"
#include "engine/physics/sphere_collider.h"
#include "engine/runtime/scene_loading.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/type_builder.h"

void WaterFill::describe(dw::TypeBuilder<WaterFill>& t) {
  t.field("drop", &WaterFill::drop);
  t.field("size", &WaterFill::size);
  t.field("count", &WaterFill::count);
}

void WaterFill::onCreated() {
  std::unique_ptr<dw::Object> templ;
  try {
    templ = dw::SceneLoading::of(engine()).loader().loadPrefab(drop);
  } catch (const std::exception& e) {
    dw::log("WaterFill on \"" + object().name() + "\": no drops: " + e.what());
    return;
  }
  const dw::SphereCollider* sphere = templ->getComponent<dw::SphereCollider>();
  const float r = sphere ? sphere->radius() : 0.0f;
  if (r <= 0.0f || size.x < 2 * r || size.y < 2 * r) {
    dw::log("WaterFill on \"" + object().name() + "\": the rectangle holds no drop of " + drop);
    return;
  }
  // Rows of touching drops, every other one shifted by a radius, as a settled pile lies; a gap of a
  // hundredth keeps neighbours from starting in contact.
  const float step = 2.02f * r;
  const float rowStep = step * 0.88f;
  const int rows = static_cast<int>(std::floor((size.y - 2 * r) / rowStep)) + 1;
  dw::Object& body = object();
  const dw::Quat rotation = body.transform().rotation();
  int made = 0;
  for (int row = 0; row < rows; ++row) {
    const float shift = (row % 2) ? r : 0.0f;
    const int cols = static_cast<int>(std::floor((size.x - 2 * r - shift) / step)) + 1;
    const float left = -0.5f * (static_cast<float>(cols - 1) * step) + 0.5f * shift;
    for (int col = 0; col < cols; ++col) {
      if (count > 0 && made >= count) return;
      const dw::Vec3 local{left + static_cast<float>(col) * step, r + static_cast<float>(row) * rowStep, 0.0f};
      dw::Object& d = scene().instantiate(*templ, body.transform().transformPoint(local), rotation);
      d.setParent(&body, true);
      ++made;
    }
  }
}
