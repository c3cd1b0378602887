#include "game/world/water_splash.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/render/effect.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/scenefile/type_builder.h"

namespace dw::game {

void WaterSplash::describe(dw::TypeBuilder<WaterSplash>& t) {
  t.field("minSpeed", &WaterSplash::minSpeed);
  t.field("gap", &WaterSplash::gap);
  t.field("size", &WaterSplash::size);
}

namespace {
// Seconds a splash plays.
constexpr float splashSeconds = 0.45f;
// A fall counts as stopped when the drop keeps less than this share of its downward speed.
constexpr float stoppedShare = 0.35f;
}  // namespace

void WaterSplash::onEnabled() {
  drops_.clear();
  fall_.clear();
}

void WaterSplash::onFrame() {
  dw::Object& self = object();
  // Drops are taken once, at the first frame: a drop that later leaves the body is still followed.
  if (drops_.empty())
    for (std::size_t i = 0; i < self.childCount(); ++i)
      if (dw::RigidBody* rb = self.child(i)->getComponent<dw::RigidBody>()) drops_.push_back(rb->ref<dw::RigidBody>());
  fall_.resize(drops_.size(), 0.0f);
  const double now = time().time();
  float hardest = 0.0f;
  dw::Vec3 where{};
  for (std::size_t i = 0; i < drops_.size(); ++i) {
    dw::RigidBody* rb = drops_[i].get();
    if (!rb || !rb->object().activeInScene() || rb->isKinematic()) {
      fall_[i] = 0.0f;
      continue;
    }
    const float fall = -rb->velocity().y;
    if (fall_[i] >= minSpeed && fall < stoppedShare * fall_[i] && fall_[i] > hardest) {
      hardest = fall_[i];
      where = rb->object().transform().position();
    }
    fall_[i] = fall;
  }
  if (hardest <= 0.0f || now < quietUntil_) return;
  quietUntil_ = now + gap;
  dw::Object& splash = scene().createObject("Splash");
  splash.transform().setPosition(where);
  dw::Effect& e = splash.addComponent<dw::Effect>();
  e.kind = dw::EffectKind::Splash;
  e.duration = splashSeconds;
  e.size = size * std::min(2.0f, hardest / minSpeed);
}

}  // namespace dw::game
