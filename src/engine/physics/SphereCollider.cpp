/*
 * Builds a Bullet sphere from the radius and the object's scale, and reports a radius change
 * through shapeChanged so that the shape can follow it.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/ShapeData.h"

namespace engine {

void SphereCollider::describe(ComponentTypeBuilder<SphereCollider>& b) {
  describeBase(b);
  b.field("radius", &SphereCollider::radius_);
}

void SphereCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

bool SphereCollider::buildShape(const Vec3& scale, detail::ShapeData& out) const {
  const Vec3 s = glm::abs(scale);
  // A sphere cannot stretch per axis, so the largest absolute scale counts: radius 0.5 at scale
  // (1, -3, 2) gives 1.5.
  const float r = radius_ * std::max({s.x, s.y, s.z});
  if (!(r > 0) || !std::isfinite(r)) {
    log::error("SphereCollider : \n\"{}\" has an unusable radius {}", object().name(), r);
    return false;
  }
  out.shape = std::make_unique<btSphereShape>(r);
  return true;
}

}  // namespace engine
