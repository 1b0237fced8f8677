#pragma once
// A box of `size` (full edge lengths, before the object's scale) around `center`.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  ZK_COMPONENT(BoxCollider)
 public:
  static void describe(ComponentTypeBuilder<BoxCollider>& b);

  const Vec3& size() const { return size_; }
  void setSize(const Vec3& size);

  bool buildShape(const Vec3& scale, detail::ShapeData& out) const override;

 private:
  Vec3 size_{1, 1, 1};
};

}  // namespace engine
