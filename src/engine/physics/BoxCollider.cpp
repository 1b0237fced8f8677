/*
 * Turns a box's edge lengths and its object's scale into a Bullet box shape. Setting a new size
 * marks the old shape stale, so a box already in the physics world is rebuilt.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeData.h"

namespace engine {

void BoxCollider::describe(ComponentTypeBuilder<BoxCollider>& b) {
  describeBase(b);
  b.field("size", &BoxCollider::size_);
}

void BoxCollider::setSize(const Vec3& size) {
  size_ = size;
  shapeChanged();
}

bool BoxCollider::buildShape(const Vec3& scale, detail::ShapeData& out) const {
  // Bullet takes half extents, and abs undoes mirroring: size (1, 2, 1) at scale (2, -1, 1) gives
  // (1, 1, 0.5).
  const Vec3 half = glm::abs(size_ * scale) * 0.5f;
  // The negated test also catches NaN.
  if (!(half.x > 0 && half.y > 0 && half.z > 0) || !std::isfinite(half.x + half.y + half.z)) {
    log::error("BoxCollider : \n\"{}\" has an unusable size ({}, {}, {})", object().name(), half.x * 2,
               half.y * 2, half.z * 2);
    return false;
  }
  auto box = std::make_unique<btBoxShape>(bullet::toBt(half));
  // Bullet keeps the margin inside the box; a small one keeps thin boxes thin.
  box->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
  out.shape = std::move(box);
  return true;
}

}  // namespace engine
