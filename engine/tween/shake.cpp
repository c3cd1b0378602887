#include "engine/tween/shake.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "engine/scene/object.h"
#include "engine/tween/detail/tween_core.h"

namespace dw::detail {
namespace {

// Drawn from the generator's bits by hand rather than by std distributions, whose results differ
// between standard libraries; the same seed shakes the same way everywhere.
float unitFloat(std::mt19937& random) { return static_cast<float>(random() >> 8) * (1.0f / 16777216.0f); }

Vec3 randomDirection(std::mt19937& random) {
  const float z = 2 * unitFloat(random) - 1;
  const float turn = glm::two_pi<float>() * unitFloat(random);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(turn), r * std::sin(turn), z};
}

/// The path of a shake: points around the start, jumped between in even steps of time.
class PositionShake final : public TimedTween {
 public:
  PositionShake(Ref<Object> target, double seconds, const Vec3& strength, const ShakeOptions& options)
      : TimedTween(seconds), target_(std::move(target)), strength_(glm::abs(strength)), options_(options),
        seconds_(seconds) {
    ease = Ease::Linear;  // the path already slows down as it fades; an easing is asked for, not assumed
    for (int axis = 0; axis < 3; ++axis) mask_[axis] = strength_[axis] > 0 ? 1.0f : 0.0f;
  }

 private:
  bool targetAlive() const override { return static_cast<bool>(target_); }

  void begin() override {
    start_ = target_->transform().localPosition();
    // Made as the shake starts, so shakes draw from the generator in the order they start.
    assert(random && "a shake is placed in a tween system before it runs");
    std::mt19937 fallback(1);
    makePath(random ? *random : fallback);
  }

  void show(float fraction) override {
    // The easing runs the time along the path; a curve that overshoots waits at either end of it.
    const float along = std::clamp(fraction, 0.0f, 1.0f) * static_cast<float>(path_.size() - 1);
    const std::size_t i = std::min(static_cast<std::size_t>(along), path_.size() - 2);
    Vec3 offset = glm::mix(path_[i], path_[i + 1], along - static_cast<float>(i));
    offset = glm::clamp(offset, -strength_, strength_);
    if (options_.snapping) {
      const Vec3 whole = glm::floor(strength_);
      offset = glm::clamp(glm::round(offset), -whole, whole);
    }
    target_->transform().setLocalPosition(start_ + offset);
  }

  void land(bool) override { target_->transform().setLocalPosition(start_); }

  void makePath(std::mt19937& random) {
    path_.assign(1, Vec3(0));
    const int moving = static_cast<int>(mask_.x + mask_.y + mask_.z);
    if (moving > 0) {
      const int points = std::max(1, static_cast<int>(std::lround(options_.vibrato * seconds_)));
      Vec3 direction = flatten(randomDirection(random), Vec3(0));
      for (int i = 0; i < points; ++i) {
        if (i > 0) direction = turnBack(direction, moving, random);
        const float reach = options_.fadeOut ? static_cast<float>(points - i) / static_cast<float>(points) : 1.0f;
        path_.push_back(direction * strength_ * reach);
      }
    }
    path_.push_back(Vec3(0));
  }

  /// Straight back through the start, turned by up to the randomness, staying on the axes that shake.
  Vec3 turnBack(const Vec3& direction, int moving, std::mt19937& random) const {
    const Vec3 back = -direction;
    if (moving == 1) return back;  // a shake along one line can only reverse
    const float degrees = std::clamp(options_.randomness, 0.0f, 180.0f);
    const float angle = glm::radians((2 * unitFloat(random) - 1) * degrees);
    Vec3 axis;
    if (moving == 2) {
      axis = Vec3(1) - mask_;  // turning about the still axis keeps the shake in its plane
    } else {
      axis = glm::cross(back, randomDirection(random));
      if (glm::length(axis) < 1e-4f) axis = glm::cross(back, std::abs(back.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0));
      axis = glm::normalize(axis);
    }
    return flatten(glm::angleAxis(angle, axis) * back, back);
  }

  /// `v` with the still axes zeroed, as a unit vector; `otherwise` if nothing is left of it.
  Vec3 flatten(const Vec3& v, const Vec3& otherwise) const {
    const Vec3 kept = v * mask_;
    const float length = glm::length(kept);
    if (length > 1e-4f) return kept / length;
    if (glm::length(otherwise) > 0) return otherwise;
    for (int axis = 0; axis < 3; ++axis)
      if (mask_[axis] > 0) {
        Vec3 unit(0);
        unit[axis] = 1;
        return unit;
      }
    return Vec3(0);
  }

  Ref<Object> target_;
  Vec3 strength_;
  Vec3 mask_{0};  // 1 on the axes that shake
  ShakeOptions options_;
  double seconds_;
  Vec3 start_{0};
  std::vector<Vec3> path_;  // offsets from the start; the first and last are zero
};

}  // namespace

std::unique_ptr<Tween> makePositionShake(Ref<Object> target, double seconds, const Vec3& strength,
                                         const ShakeOptions& options) {
  return std::make_unique<PositionShake>(std::move(target), seconds, strength, options);
}

}  // namespace dw::detail
