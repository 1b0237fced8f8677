#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeData.h"

namespace engine {

void MeshCollider::describe(ComponentTypeBuilder<MeshCollider>& b) {
  describeBase(b);
  b.field("convex", &MeshCollider::convex_);
}

void MeshCollider::setMesh(SharedMesh mesh) {
  mesh_ = std::move(mesh);
  shapeChanged();
}

void MeshCollider::setConvex(bool convex) {
  convex_ = convex;
  shapeChanged();
}

bool MeshCollider::buildShape(const Vec3& scale, detail::ShapeData& out) const {
  const SharedMesh& mesh = activeMesh();
  if (!mesh || mesh->positions.empty()) {
    // Usual while a mesh is on its way (set just after adding, or from the renderer).
    log::debug("MeshCollider : \n\"{}\" has no mesh yet", object().name());
    return false;
  }
  for (const Vec3& p : mesh->positions)
    if (!std::isfinite(p.x + p.y + p.z)) {
      log::error("MeshCollider : \nmesh \"{}\" on \"{}\" has a non-finite vertex", mesh->name,
                 object().name());
      return false;
    }
  if (convex_) {
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& p : mesh->positions) hull->addPoint(bullet::toBt(p * scale), false);
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    // The margin grows a hull outwards; keep it small so the egg keeps its size.
    hull->setMargin(0.005f);
    out.shape = std::move(hull);
    return true;
  }
  const auto& idx = mesh->indices;
  if (idx.size() % 3 != 0) {
    log::error("MeshCollider : \nmesh \"{}\" on \"{}\" has {} indices, not whole triangles", mesh->name,
               object().name(), idx.size());
    return false;
  }
  auto triangles = std::make_unique<btTriangleMesh>(true, false);
  const std::size_t n = mesh->positions.size();
  for (std::size_t i = 0; i < idx.size(); i += 3) {
    if (idx[i] >= n || idx[i + 1] >= n || idx[i + 2] >= n) {
      log::error("MeshCollider : \nmesh \"{}\" on \"{}\" has an index out of range", mesh->name,
                 object().name());
      return false;
    }
    const btVector3 a = bullet::toBt(mesh->positions[idx[i]] * scale);
    const btVector3 b = bullet::toBt(mesh->positions[idx[i + 1]] * scale);
    const btVector3 c = bullet::toBt(mesh->positions[idx[i + 2]] * scale);
    if ((b - a).cross(c - a).length2() <= 1e-12f) continue;  // degenerate triangles only hurt contacts
    triangles->addTriangle(a, b, c, false);
  }
  if (triangles->getNumTriangles() == 0) {
    log::error("MeshCollider : \nmesh \"{}\" on \"{}\" has no usable triangles", mesh->name, object().name());
    return false;
  }
  auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
  shape->setMargin(0.01f);
  // Knowing the inner edges lets contacts use face normals there, so a ball resting where
  // triangles meet (a bowl's bottom) is not kicked sideways by the seams.
  auto edges = std::make_unique<btTriangleInfoMap>();
  btGenerateInternalEdgeInfo(shape.get(), edges.get());
  out.edges = std::move(edges);
  out.shape = std::move(shape);
  out.mesh = std::move(triangles);
  out.concave = true;
  return true;
}

}  // namespace engine
