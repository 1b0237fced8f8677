#pragma once
// GPU meshes by MeshData: shared meshes are uploaded once and dropped when the last owner
// lets go; blend-shape renderers get a mesh of their own whose positions follow the
// weights. Needs a current context.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/GpuMesh.h"

namespace engine {

class MeshCache {
 public:
  explicit MeshCache(unsigned instanceBuffer) : instanceBuffer_(instanceBuffer) {}

  GpuMesh* get(const SharedMesh& mesh);
  // A renderer's own deformed copy, re-uploaded when `version` changes.
  GpuMesh* deformed(std::uint64_t owner, const SharedMesh& mesh, const std::vector<Vec3>& positions,
                    std::uint64_t version);
  // Drops meshes whose data is gone and deformed copies unused for a while.
  void collect(std::int64_t frame);
  std::size_t size() const { return shared_.size() + deformed_.size(); }

 private:
  struct Shared {
    std::weak_ptr<const MeshData> data;
    std::unique_ptr<GpuMesh> gpu;
  };
  struct Deformed {
    std::weak_ptr<const MeshData> data;
    std::unique_ptr<GpuMesh> gpu;
    std::uint64_t version = 0;
    std::int64_t lastUsed = 0;
  };
  unsigned instanceBuffer_;
  std::unordered_map<const MeshData*, Shared> shared_;
  std::unordered_map<std::uint64_t, Deformed> deformed_;
  std::int64_t frame_ = 0;
};

}  // namespace engine
