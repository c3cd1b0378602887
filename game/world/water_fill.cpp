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

namespace dw::game {

void WaterFill::describe(dw::TypeBuilder<WaterFill>& t) {
  t.field("drop", &WaterFill::drop);
  t.field("size", &WaterFill::size);
  t.field("count", &WaterFill::count);
  t.field("jitter", &WaterFill::jitter);
  t.field("packed", &WaterFill::packed);
}

namespace {
// Rows of drops, every other one shifted by a radius, as a settled pile lies. Loose: a gap of a hundredth
// keeps neighbours from starting in contact. Packed: a thousandth, and each row sits in the hollows of
// the row below (rows sqrt(3) radii apart), so nothing settles further once the drops are let go.
struct Rows {
  float step, rowStep;
};
Rows rowsFor(float r, bool packed) {
  if (!packed) return {2.02f * r, 2.02f * r * 0.88f};
  const float step = 2.002f * r;
  return {step, std::sqrt(step * step - 0.25f * step * step)};
}
int rowsIn(float height, float r, const Rows& k) { return static_cast<int>(std::floor((height - 2 * r) / k.rowStep)) + 1; }
// A fixed spread in -1..1 for the n-th drop: the same stage starts the same way on every run.
float spread(int n, int salt) {
  std::uint32_t h = static_cast<std::uint32_t>(n) * 2654435761u ^ static_cast<std::uint32_t>(salt) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xFFFF) / 32767.5f - 1.0f;
}
int colsIn(float width, float r, int row, const Rows& k, bool packed) {
  const int full = static_cast<int>(std::floor((width - 2 * r) / k.step)) + 1;
  if (row % 2 == 0) return full;
  // A packed odd row is one drop short, each in a hollow; a loose one takes what fits a radius in.
  return packed ? full - 1 : static_cast<int>(std::floor((width - 3 * r) / k.step)) + 1;
}
}  // namespace

int WaterFill::dropsFor(float r) const {
  if (r <= 0.0f || size.x < 2 * r || size.y < 2 * r) return 0;
  const Rows k = rowsFor(r, packed);
  int total = 0;
  for (int row = 0; row < rowsIn(size.y, r, k); ++row) total += colsIn(size.x, r, row, k, packed);
  return count > 0 ? std::min(count, total) : total;
}

void WaterFill::onCreated() {
  filled_ = true;
  std::unique_ptr<dw::Object> templ;
  try {
    templ = dw::SceneLoading::of(engine()).loader().loadPrefab(drop);
  } catch (const std::exception& e) {
    log().write("WaterFill on \"" + object().name() + "\": no drops: " + e.what());
    return;
  }
  const dw::SphereCollider* sphere = templ->getComponent<dw::SphereCollider>();
  const float r = sphere ? sphere->radius() : 0.0f;
  if (r <= 0.0f || size.x < 2 * r || size.y < 2 * r) {
    log().write("WaterFill on \"" + object().name() + "\": the rectangle holds no drop of " + drop);
    return;
  }
  const Rows k = rowsFor(r, packed);
  const float step = k.step;
  const float rowStep = k.rowStep;
  const int rows = rowsIn(size.y, r, k);
  dw::Object& body = object();
  const dw::Quat rotation = body.transform().rotation();
  int made = 0;
  for (int row = 0; row < rows; ++row) {
    const float shift = (row % 2) ? r : 0.0f;
    const int cols = colsIn(size.x, r, row, k, packed);
    // Packed rows are centred, so a row of one drop fewer lies exactly in the hollows of the row below.
    const float left = -0.5f * (static_cast<float>(cols - 1) * step) + (packed ? 0.0f : 0.5f * shift);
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

}  // namespace dw::game
