#pragma once
// Draws its object's MeshFilter mesh with one or more materials (each material draws the
// whole mesh once). sharedMaterials are shared with every other user of those materials;
// material() / materials() turn them into this object's own copies on first use, so a
// change then affects only this object.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/MeshData.h"
#include "engine/render/Material.h"

namespace engine {

class MeshRenderer : public Component {
  ZK_COMPONENT(MeshRenderer)

 public:
  std::vector<MaterialPtr> sharedMaterials;

  static void describe(ComponentTypeBuilder<MeshRenderer>& type);

  void onEnable() override;
  void onDisable() override;

  // The mesh to draw (the MeshFilter's here; a skinned renderer holds its own).
  virtual SharedMesh mesh() const;
  // Positions to draw instead of the mesh's own (blend shapes); nullptr draws the mesh as is.
  virtual const std::vector<Vec3>* deformedPositions() { return nullptr; }
  // Changes whenever deformedPositions() changes.
  virtual std::uint64_t deformationVersion() const { return 0; }

  MaterialPtr sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials.front(); }
  void setSharedMaterial(MaterialPtr material);
  MaterialPtr material();
  const std::vector<MaterialPtr>& materials();

 private:
  std::vector<bool> ownsInstance_;
};

}  // namespace engine
