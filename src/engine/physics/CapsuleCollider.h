#pragma once
// A capsule along one local axis (`direction` 0 = X, 1 = Y, 2 = Z): `height` is the full
// length including both caps, `radius` the caps' radius.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  ZK_COMPONENT(CapsuleCollider)
 public:
  static void describe(ComponentTypeBuilder<CapsuleCollider>& b);

  float radius() const { return radius_; }
  void setRadius(float radius);
  float height() const { return height_; }
  void setHeight(float height);
  int direction() const { return direction_; }
  void setDirection(int axis);

  bool buildShape(const Vec3& scale, detail::ShapeData& out) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace engine
