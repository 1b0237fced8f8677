#pragma once
// A MeshData uploaded to the GPU: positions in their own buffer (rewritten for blend
// shapes), normals / uvs / colours interleaved in another, and the indices. The vertex
// array also carries the per-instance attributes, pointed at the renderer's instance buffer.
#include <cstdint>
#include <vector>

#include "engine/object/MeshData.h"

namespace engine {

class GpuMesh {
 public:
  GpuMesh() = default;
  ~GpuMesh();
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;

  // `dynamic` keeps the position buffer ready for per-frame updates.
  void upload(const MeshData& mesh, unsigned instanceBuffer, bool dynamic);
  void updatePositions(const std::vector<Vec3>& positions);
  // Points the instance attributes at `byteOffset` in the instance buffer.
  void bindInstances(std::size_t byteOffset) const;
  void bind() const;
  int indexCount() const { return indexCount_; }
  // GL_UNSIGNED_SHORT when every index fits in 16 bits (half the index fetches), else GL_UNSIGNED_INT.
  unsigned indexType() const { return indexType_; }
  // Bounding sphere in mesh space.
  Vec3 centre() const { return centre_; }
  float radius() const { return radius_; }

  // Bytes of one instance: model matrix (16 floats) and normal matrix (9 floats).
  static constexpr std::size_t kInstanceFloats = 25;

 private:
  unsigned vao_ = 0, positions_ = 0, attributes_ = 0, indices_ = 0, instanceBuffer_ = 0;
  int indexCount_ = 0;
  unsigned indexType_ = 0x1405;  // GL_UNSIGNED_INT
  std::size_t vertexCount_ = 0;
  Vec3 centre_{0};
  float radius_ = 0;
};

}  // namespace engine
