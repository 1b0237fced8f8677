#pragma once
// A sphere of `radius` around `center`; the object's largest scale axis scales it.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  ZK_COMPONENT(SphereCollider)
 public:
  static void describe(ComponentTypeBuilder<SphereCollider>& b);

  float radius() const { return radius_; }
  void setRadius(float radius);

  bool buildShape(const Vec3& scale, detail::ShapeData& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
