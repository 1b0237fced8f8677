#pragma once
// A collider from mesh data: `convex` true wraps the vertices in their convex hull (usable
// on moving bodies); false keeps every triangle (concave, for static or kinematic objects
// such as bowls; refused on a dynamic body). The mesh is set in code, or, when none is
// set, taken from the object through the physics world's mesh resolver (the renderer's
// mesh component, once wired in).
#include "engine/object/MeshData.h"
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
  ZK_COMPONENT(MeshCollider)
 public:
  static void describe(ComponentTypeBuilder<MeshCollider>& b);

  const SharedMesh& mesh() const { return mesh_; }
  void setMesh(SharedMesh mesh);
  bool convex() const { return convex_; }
  void setConvex(bool convex);
  // The mesh in use: the one set, else the resolved one.
  const SharedMesh& activeMesh() const { return mesh_ ? mesh_ : resolved_; }

  bool buildShape(const Vec3& scale, detail::ShapeData& out) const override;

 private:
  friend class PhysicsWorld;
  SharedMesh mesh_;
  SharedMesh resolved_;
  bool convex_ = false;
};

}  // namespace engine
