/*
 * Builds a Bullet capsule along the chosen local axis from radius, full height and scale. Each
 * setter stores its value unchecked and requests a rebuild; buildShape does the validating.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/ShapeData.h"

namespace engine {

void CapsuleCollider::describe(ComponentTypeBuilder<CapsuleCollider>& b) {
  describeBase(b);
  b.field("radius", &CapsuleCollider::radius_).field("height", &CapsuleCollider::height_);
  b.field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::setRadius(float radius) {
  radius_ = radius;
  shapeChanged();
}

void CapsuleCollider::setHeight(float height) {
  height_ = height;
  shapeChanged();
}

void CapsuleCollider::setDirection(int axis) {
  direction_ = axis;
  shapeChanged();
}

bool CapsuleCollider::buildShape(const Vec3& scale, detail::ShapeData& out) const {
  if (direction_ < 0 || direction_ > 2) {
    log::error("CapsuleCollider : \n\"{}\" has direction {}; expected 0, 1 or 2", object().name(),
               direction_);
    return false;
  }
  const Vec3 s = glm::abs(scale);
  // The other two axes follow cyclically: direction 2 gives b = 0 and c = 1.
  const int a = direction_, b = (a + 1) % 3, c = (a + 2) % 3;
  // The caps must stay round, so the larger cross scale wins. With the defaults at scale (2, 3,
  // 1), r is 1, h is 6 and the cylinder below is 4 long.
  const float r = radius_ * std::max(s[b], s[c]);
  const float h = height_ * s[a];
  if (!(r > 0) || !std::isfinite(r) || !std::isfinite(h)) {
    log::error("CapsuleCollider : \n\"{}\" has an unusable radius {} or height {}", object().name(), r, h);
    return false;
  }
  // A height below the diameter leaves just the two caps: a sphere.
  const float cylinder = std::max(0.0f, h - 2 * r);
  // Bullet has one class per axis, the plain one being Y, and takes the length without the caps.
  if (a == 0)
    out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
  else if (a == 1)
    out.shape = std::make_unique<btCapsuleShape>(r, cylinder);
  else
    out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
  return true;
}

}  // namespace engine
