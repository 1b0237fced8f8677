#pragma once
// Position, rotation and scale of a scene object relative to its parent. World values
// are derived on demand and cached; any local change marks the subtree stale.
#include <cstdint>

#include "engine/object/Math.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(SceneObject& owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject& object() const { return owner_; }

  const Vec3& localPosition() const { return localPosition_; }
  const Quat& localRotation() const { return localRotation_; }
  const Vec3& localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return math::toEuler(localRotation_); }
  void setLocalPosition(const Vec3& p);
  void setLocalRotation(const Quat& q);
  void setLocalScale(const Vec3& s);
  void setLocalEulerAngles(const Vec3& degrees) { setLocalRotation(math::fromEuler(degrees)); }

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  Vec3 eulerAngles() const { return math::toEuler(rotation()); }
  void setPosition(const Vec3& p);
  void setRotation(const Quat& q);
  void setEulerAngles(const Vec3& degrees) { setRotation(math::fromEuler(degrees)); }
  void setPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 forward() const { return rotation() * math::kForward; }
  Vec3 up() const { return rotation() * math::kUp; }
  Vec3 right() const { return rotation() * math::kRight; }

  // Turns the object so its forward axis points at `target`, keeping up near `worldUp`.
  void lookAt(const Vec3& target, const Vec3& worldUp = math::kUp);
  // Rotates by Euler degrees about the object's own axes (Self) or the world axes.
  void rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void rotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void translate(const Vec3& delta, Space space = Space::Self);

  Vec3 transformPoint(const Vec3& local) const;
  Vec3 inverseTransformPoint(const Vec3& world) const;
  Vec3 transformDirection(const Vec3& local) const { return rotation() * local; }
  const Mat4& localToWorld() const;
  Mat4 worldToLocal() const { return glm::inverse(localToWorld()); }

  // Increases on every change of this transform or an ancestor's; systems that mirror
  // transforms (physics, rendering) compare it to notice teleports.
  std::uint64_t changeStamp() const;

  // Called by the hierarchy when the parent changes.
  void markStale();

 private:
  friend class SceneObject;
  SceneObject& owner_;
  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  mutable Mat4 cachedWorld_{1.0f};
  mutable bool stale_ = true;
  std::uint64_t ownStamp_ = 1;
  mutable std::uint64_t stampAtCache_ = 0;
};

}  // namespace engine
