#pragma once
// An engine with its tween system, objects built in code, and a tintable stand-in for a sprite.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/engine.h"
#include "engine/scene/object.h"
#include "engine/tween/tintable.h"
#include "engine/tween/tween_queue.h"
#include "engine/tween/tween_system.h"

namespace dw::test {

/// What a sprite will offer: a colour that tweens may change.
class Swatch : public Component, public Tintable {
 public:
  Color color{1, 1, 1, 1};
  Color tint() const override { return color; }
  void setTint(const Color& c) override { color = c; }
};

class TweenTest : public ::testing::Test {
 protected:
  Object& make(const std::string& name, const Vec3& localPosition = Vec3(0), Object* parent = nullptr) {
    Object& o = engine.scene().createObject(name, parent);
    o.transform().setLocalPosition(localPosition);
    return o;
  }
  /// Runs frames of 1/60 s.
  void frames(int count) { engine.runFrames(count, 60); }
  float x(const Object& o) const { return o.transform().localPosition().x; }

  Engine engine;
  TweenSystem& tw = tweens(engine);
  std::vector<std::string> journal;  // callbacks write here
};

}  // namespace dw::test
