#pragma once
// A built Bullet shape and the storage it points into (triangle meshes keep their own
// copy of the vertices). Internal to the physics module.
#include <btBulletCollisionCommon.h>

#include <memory>

namespace engine::detail {

struct ShapeData {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;  // only for concave meshes
  bool concave = false;

  void reset() {
    shape.reset();
    mesh.reset();
    concave = false;
  }
};

}  // namespace engine::detail
