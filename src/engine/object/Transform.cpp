/*
 * Computes world position, rotation and scale from local values, and turns world-space requests
 * back into local ones. Setters write the local fields and then call markStale, which flags the
 * object and everything below it; localToWorld rebuilds a flagged matrix on the next read, asking
 * the parent for its own first. A matrix that is not stale therefore has no stale ancestor, and
 * code that writes a local field directly must call markStale afterwards.
 */
#include "engine/object/Transform.h"

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"

namespace engine {

void Transform::markStale() {
  const std::uint64_t stamp = owner_.world().nextTransformStamp();
  // A leaf needs no stack and so no allocation.
  if (owner_.children_.empty()) {
    stale_ = true;
    ownStamp_ = stamp;
    return;
  }
  // Iterative, so deep hierarchies cost no stack.
  std::vector<SceneObject*> stack{&owner_};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->transform_.stale_ = true;
    // The whole subtree shares one stamp, so whoever watches a child also notices a move of its
    // ancestor.
    o->transform_.ownStamp_ = stamp;
    for (SceneObject* c : o->children_) stack.push_back(c);
  }
}

std::uint64_t Transform::changeStamp() const { return ownStamp_; }

void Transform::setLocalPosition(const Vec3& p) {
  localPosition_ = p;
  markStale();
}

void Transform::setLocalRotation(const Quat& q) {
  // Kept at unit length, since rotation() multiplies these along the chain without normalizing.
  localRotation_ = glm::normalize(q);
  markStale();
}

void Transform::setLocalScale(const Vec3& s) {
  localScale_ = s;
  markStale();
}

const Mat4& Transform::localToWorld() const {
  if (stale_) {
    // Translation * rotation * scale, written out: the rotation's columns scaled, the
    // position in the last column (the two full products cost more than the rest of the walk).
    Mat4 local = glm::mat4_cast(localRotation_);
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vec4(localPosition_, 1.0f);
    SceneObject* parent = owner_.parent();
    cachedWorld_ = parent ? parent->transform().localToWorld() * local : local;
    stale_ = false;
  }
  return cachedWorld_;
}

Vec3 Transform::position() const {
  SceneObject* parent = owner_.parent();
  if (!parent) return localPosition_;
  return Vec3(localToWorld()[3]);
}

Quat Transform::rotation() const {
  Quat q = localRotation_;
  // Ancestors go on the left, so the root's turn is applied last.
  for (SceneObject* p = owner_.parent(); p; p = p->parent()) q = p->transform().localRotation_ * q;
  return q;
}

// Multiplies per axis and ignores rotation, so under an unevenly scaled parent a rotated child
// gets only an approximation.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale_;
  for (SceneObject* p = owner_.parent(); p; p = p->parent()) s *= p->transform().localScale_;
  return s;
}

void Transform::setPosition(const Vec3& p) {
  SceneObject* parent = owner_.parent();
  setLocalPosition(parent ? parent->transform().inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quat& q) {
  SceneObject* parent = owner_.parent();
  // Cancels the parent's turn: with the parent at 90 degrees about Y and 120 wanted, 30 is stored.
  setLocalRotation(parent ? glm::inverse(parent->transform().rotation()) * q : q);
}

void Transform::setPositionAndRotation(const Vec3& p, const Quat& q) {
  SceneObject* parent = owner_.parent();
  if (parent) {
    localPosition_ = parent->transform().inverseTransformPoint(p);
    localRotation_ = glm::normalize(glm::inverse(parent->transform().rotation()) * q);
  } else {
    localPosition_ = p;
    localRotation_ = glm::normalize(q);
  }
  // One call after both writes, so the subtree is walked once rather than twice.
  markStale();
}

void Transform::lookAt(const Vec3& target, const Vec3& worldUp) {
  const Vec3 direction = target - position();
  // A target at the object's own position gives no direction, so the rotation is kept.
  if (glm::length(direction) < 1e-6f) return;
  setRotation(math::lookRotation(direction, worldUp));
}

void Transform::rotate(const Vec3& eulerDegrees, Space space) {
  const Quat delta = math::fromEuler(eulerDegrees);
  // On the right, delta turns about the object's own axes; on the left, about the world's.
  if (space == Space::Self)
    setLocalRotation(localRotation_ * delta);
  else
    setRotation(delta * rotation());
}

// An object at (0, 0, 1) turned 90 degrees about +Y around the origin ends at (1, 0, 0). The axis
// is normalized and so must not be zero.
void Transform::rotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  const Quat q = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
  setPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::translate(const Vec3& delta, Space space) {
  // The delta is turned but not scaled, so a scaled parent does not stretch the distance.
  setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

Vec3 Transform::transformPoint(const Vec3& local) const { return Vec3(localToWorld() * Vec4(local, 1.0f)); }

Vec3 Transform::inverseTransformPoint(const Vec3& world) const {
  return Vec3(glm::inverse(localToWorld()) * Vec4(world, 1.0f));
}

}  // namespace engine
