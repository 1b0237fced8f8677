#pragma once
// A built Bullet shape and the storage it points into (triangle meshes keep their own
// copy of the vertices). Internal to the physics module.
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletCollisionCommon.h>

#include <memory>

namespace engine::detail {

struct ShapeData {
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btTriangleMesh> mesh;      // only for concave meshes
  std::unique_ptr<btTriangleInfoMap> edges;  // concave meshes: which edges are inner ones
  bool concave = false;

  void reset() {
    shape.reset();
    edges.reset();
    mesh.reset();
    concave = false;
  }
};

}  // namespace engine::detail
