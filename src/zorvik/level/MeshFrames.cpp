/*
 * Turns a list of holder objects into a list of meshes, tidying the caller's list on the way.
 */
#include "zorvik/level/MeshFrames.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/render/MeshFilter.h"

namespace mesh_frames {

std::vector<engine::SharedMesh> collect(std::vector<engine::ObjectHandle>& holders) {
  // Empty handles go first, because the sort below dereferences every one.
  std::erase_if(holders, [](const engine::ObjectHandle& h) { return !h; });
  // Names compare as text: "f10" comes before "f2".
  std::stable_sort(
      holders.begin(), holders.end(),
      [](const engine::ObjectHandle& a, const engine::ObjectHandle& b) { return a->name() < b->name(); });
  std::vector<engine::SharedMesh> meshes;
  for (const auto& h : holders) {
    auto* filter = h->getComponentInChildren<engine::MeshFilter>(true);
    if (filter && filter->sharedMesh()) meshes.push_back(filter->sharedMesh());
  }
  return meshes;
}

}  // namespace mesh_frames
