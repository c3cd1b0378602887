#include "game/world/water_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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
  t.field("jitter", &WaterFill::jitter);
}

namespace {
// Rows of touching drops, every other one shifted by a radius, as a settled pile lies; a gap of a
// hundredth keeps neighbours from starting in contact.
float stepFor(float r) { return 2.02f * r; }
float rowStepFor(float r) { return stepFor(r) * 0.88f; }
int rowsIn(float height, float r) { return static_cast<int>(std::floor((height - 2 * r) / rowStepFor(r))) + 1; }
// A fixed spread in -1..1 for the n-th drop: the same stage starts the same way on every run.
float spread(int n, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(n) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}
int colsIn(float width, float r, int row) {
  const float shift = (row % 2) ? r : 0.0f;
  return static_cast<int>(std::floor((width - 2 * r - shift) / stepFor(r))) + 1;
}
}  // namespace

int WaterFill::dropsFor(float r) const {
  if (r <= 0.0f || size.x < 2 * r || size.y < 2 * r) return 0;
  int total = 0;
  for (int row = 0; row < rowsIn(size.y, r); ++row) total += colsIn(size.x, r, row);
  return count > 0 ? std::min(count, total) : total;
}

void WaterFill::onCreated() {
  filled_ = true;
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
  const float step = stepFor(r);
  const float rowStep = rowStepFor(r);
  const int rows = rowsIn(size.y, r);
  dw::Object& body = object();
  const dw::Quat rotation = body.transform().rotation();
  int made = 0;
  for (int row = 0; row < rows; ++row) {
    const float shift = (row % 2) ? r : 0.0f;
    const int cols = colsIn(size.x, r, row);
    const float left = -0.5f * (static_cast<float>(cols - 1) * step) + 0.5f * shift;
    for (int col = 0; col < cols; ++col) {
      if (count > 0 && made >= count) return;
      // The bottom row stays on the floor, so nothing starts below the rectangle.
      const float dx = jitter * r * spread(made, 1);
      const float dy = row > 0 ? jitter * r * spread(made, 2) : 0.0f;
      const dw::Vec3 local{left + static_cast<float>(col) * step + dx, r + static_cast<float>(row) * rowStep + dy, 0.0f};
      dw::Object& d = scene().instantiate(*templ, body.transform().transformPoint(local), rotation);
      d.setParent(&body, true);
      ++made;
    }
  }
}
