/*
 * Creates GPU meshes on first request and hands out raw pointers that the cache still owns, so
 * they must not be kept across collect(). The mesh passed in must not be null, since uploading
 * dereferences it.
 */
#include "engine/render/MeshCache.h"

namespace engine {

GpuMesh* MeshCache::get(const SharedMesh& mesh) {
  Shared& s = shared_[mesh.get()];
  // A freed MeshData's address can come back for a new mesh; the weak pointer tells.
  if (!s.gpu || s.data.expired() || s.data.lock() != mesh) {
    s.data = mesh;
    s.gpu = std::make_unique<GpuMesh>();
    s.gpu->upload(*mesh, instanceBuffer_, false);
  }
  return s.gpu.get();
}

GpuMesh* MeshCache::deformed(std::uint64_t owner, const SharedMesh& mesh, const std::vector<Vec3>& positions,
                             std::uint64_t version) {
  Deformed& d = deformed_[owner];
  // frame_ is the number given to the last collect(), so use is dated by that call.
  d.lastUsed = frame_;
  if (!d.gpu || d.data.lock() != mesh) {
    d.data = mesh;
    d.gpu = std::make_unique<GpuMesh>();
    d.gpu->upload(*mesh, instanceBuffer_, true);
    // A version of 0 means the mesh's own positions, as just uploaded.
    d.version = 0;
  }
  if (d.version != version) {
    d.gpu->updatePositions(positions);
    d.version = version;
  }
  return d.gpu.get();
}

void MeshCache::collect(std::int64_t frame) {
  frame_ = frame;
  for (auto it = shared_.begin(); it != shared_.end();)
    it = it->second.data.expired() ? shared_.erase(it) : std::next(it);
  // A copy last used at frame 100 survives collect(220) and goes at 221.
  for (auto it = deformed_.begin(); it != deformed_.end();)
    it = (it->second.data.expired() || frame - it->second.lastUsed > 120) ? deformed_.erase(it)
                                                                          : std::next(it);
}

}  // namespace engine
