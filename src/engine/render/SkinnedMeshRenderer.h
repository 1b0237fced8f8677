#pragma once
// A mesh renderer with morph targets: each blend shape of the mesh moves the vertices by
// its deltas times weight / 100 (0 rest, 100 the full shape). Weights hold with or without
// a GPU; the deformed positions are computed on demand and cached until a weight changes.
#include <vector>

#include "engine/render/MeshRenderer.h"

namespace engine {

class SkinnedMeshRenderer : public MeshRenderer {
  ZK_COMPONENT(SkinnedMeshRenderer)

 public:
  static void describe(ComponentTypeBuilder<SkinnedMeshRenderer>& type);

  SharedMesh mesh() const override { return mesh_; }
  void setSharedMesh(SharedMesh mesh);
  const SharedMesh& sharedMesh() const { return mesh_; }

  int blendShapeCount() const;
  // Index of the blend shape with this name, or -1.
  int blendShapeIndex(const std::string& name) const;
  void setBlendShapeWeight(int index, float weight);
  float getBlendShapeWeight(int index) const;

  const std::vector<Vec3>* deformedPositions() override;
  std::uint64_t deformationVersion() const override { return version_; }

 private:
  SharedMesh mesh_;
  std::vector<float> weights_;
  std::vector<Vec3> deformed_;
  std::uint64_t version_ = 1;
  std::uint64_t builtVersion_ = 0;
  bool reportedIndex_ = false;
};

}  // namespace engine
