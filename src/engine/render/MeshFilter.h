#pragma once
// Holds the mesh an object shows (and that a mesh collider may use). Swapping the mesh at
// run time (crack stages, flipbooks) is just setSharedMesh; the renderer follows.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/MeshData.h"

namespace engine {

class MeshFilter : public Component {
  ZK_COMPONENT(MeshFilter)

 public:
  static void describe(ComponentTypeBuilder<MeshFilter>& type);

  const SharedMesh& sharedMesh() const { return mesh_; }
  void setSharedMesh(SharedMesh mesh) { mesh_ = std::move(mesh); }

 private:
  SharedMesh mesh_;
};

}  // namespace engine
