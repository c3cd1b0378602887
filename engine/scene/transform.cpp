/*
 * Stores an object's pose relative to its parent and works out world values by recursing up the
 * parent chain at each call, with nothing cached. World setters convert their input into the
 * parent's space and store the result as local values, so the object still follows its parent
 * later.
 */
#include "engine/scene/transform.h"

#include <cassert>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/object.h"

namespace dw {

void Transform::setLocalPosition(const Vec3& p) {
  assert(isFinite(p) && "a position is a finite point");
  localPosition_ = p;
  ++version_;
}

void Transform::setLocalRotation(const Quat& q) {
  assert(isFinite(q) && glm::dot(q, q) > 0 && "a rotation is a finite quaternion other than zero");
  localRotation_ = glm::normalize(q);
  ++version_;
}

void Transform::setLocalScale(const Vec3& s) {
  assert(isFinite(s) && "a scale is finite");
  localScale_ = s;
  ++version_;
}

Mat4 Transform::localMatrix() const {
  // A point is scaled first, then rotated, then moved: with scale 2, a quarter turn about z and
  // position (5, 0, 0), (1, 0, 0) becomes (2, 0, 0), (0, 2, 0) and finally (5, 2, 0).
  Mat4 m = glm::translate(Mat4(1.0f), localPosition_);
  m *= glm::mat4_cast(localRotation_);
  return glm::scale(m, localScale_);
}

Mat4 Transform::worldMatrix() const {
  const Object* parent = owner_->parent();
  return parent ? parent->transform().worldMatrix() * localMatrix() : localMatrix();
}

Vec3 Transform::position() const {
  const Object* parent = owner_->parent();
  return parent ? parent->transform().transformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  const Object* parent = owner_->parent();
  return parent ? parent->transform().rotation() * localRotation_ : localRotation_;
}

void Transform::setPosition(const Vec3& p) {
  const Object* parent = owner_->parent();
  setLocalPosition(parent ? parent->transform().inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
  const Object* parent = owner_->parent();
  // The parent's inverse goes on the left, so that rotation() multiplying by the parent again
  // gives back q.
  setLocalRotation(parent ? glm::inverse(parent->transform().rotation()) * q : q);
}

void Transform::setPose(const Vec3& p, const Quat& q) {
  assert(isFinite(p) && isFinite(q) && glm::dot(q, q) > 0 && "a pose is a finite point and a rotation other than zero");
  const Object* parent = owner_->parent();
  if (!parent) {
    // Fields are written directly, so the whole pose counts as one version step; two setter calls
    // would make two.
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
    ++version_;
    return;
  }
  const Transform& pt = parent->transform();
  localPosition_ = pt.inverseTransformPoint(p);
  localRotation_ = glm::normalize(glm::inverse(pt.rotation()) * q);
  ++version_;
}

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(worldMatrix() * Vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(worldMatrix()) * Vec4(world, 1.0f));
}

}  // namespace dw
