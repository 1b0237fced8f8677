/*
 * Reads the component's mesh, materials and blend shape weights from JSON and blends the weighted
 * shapes into a CPU copy of the mesh's positions. A change of mesh or weight raises version_, and
 * deformedPositions rebuilds its copy only when builtVersion_ differs from it. While a mesh is
 * set, weights_ holds one entry per blend shape, so the blend loop can use one index for both.
 * Without a mesh it may hold a list still waiting for one.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshLibrary.h"

namespace engine {

void SkinnedMeshRenderer::describe(ComponentTypeBuilder<SkinnedMeshRenderer>& type) {
  auto readMaterials = [](SkinnedMeshRenderer& r, const nlohmann::json& j, FieldContext&,
                          std::string& error) {
    // Names are read into a local list first, so a failed read leaves the current materials as
    // they were.
    std::vector<MaterialPtr> list;
    if (!MaterialLibrary::readFieldList(r.world(), j, list, error)) return false;
    r.sharedMaterials.clear();
    for (auto& m : list) r.sharedMaterials.push_back(m);
    return true;
  };
  type.custom(
          "mesh",
          [](SkinnedMeshRenderer& r, const nlohmann::json& j, FieldContext&, std::string& error) {
            SharedMesh mesh;
            if (!MeshLibrary::readField(r.world(), j, mesh, error)) return false;
            r.setSharedMesh(std::move(mesh));
            return true;
          },
          "mesh name")
      .custom("materials", readMaterials, "list of material names")
      .custom("material", readMaterials, "material name, or a list of them")
      .custom(
          "blendShapeWeights",
          [](SkinnedMeshRenderer& r, const nlohmann::json& j, FieldContext& ctx, std::string& error) {
            std::vector<float> w;
            if (!FieldCodec<std::vector<float>>::read(j, w, ctx, error)) return false;
            // Fields arrive in name order, so the mesh may come later: keep the list as
            // given and fit it to the mesh when that is set.
            r.weights_ = std::move(w);
            // With three shapes, a list of just 100 becomes 100, 0, 0, and a fourth entry would be
            // dropped.
            if (r.mesh_) r.weights_.resize(r.mesh_->blendShapes.size(), 0.0f);
            ++r.version_;
            return true;
          },
          "list of number (one per blend shape, 0 to 100)");
}

void SkinnedMeshRenderer::setSharedMesh(SharedMesh mesh) {
  mesh_ = std::move(mesh);
  // Weights survive a mesh swap for the shapes the new mesh still has.
  weights_.resize(mesh_ ? mesh_->blendShapes.size() : 0, 0.0f);
  ++version_;
}

int SkinnedMeshRenderer::blendShapeCount() const {
  return mesh_ ? static_cast<int>(mesh_->blendShapes.size()) : 0;
}

int SkinnedMeshRenderer::blendShapeIndex(const std::string& name) const {
  // The first match wins when two shapes share a name.
  for (int i = 0; i < blendShapeCount(); ++i)
    if (mesh_->blendShapes[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
  if (index < 0 || index >= blendShapeCount()) {
    // Logged once per renderer, so a caller repeating a bad index each frame does not flood the
    // log.
    if (!reportedIndex_)
      log::error("SkinnedMeshRenderer : \n{} has no blend shape {} (it has {})", object().name(), index,
                 blendShapeCount());
    reportedIndex_ = true;
    return;
  }
  float& w = weights_[static_cast<std::size_t>(index)];
  // An unchanged weight keeps the version, and with it the cached positions.
  if (w == weight) return;
  w = weight;
  ++version_;
}

float SkinnedMeshRenderer::getBlendShapeWeight(int index) const {
  if (index < 0 || index >= static_cast<int>(weights_.size())) return 0;
  return weights_[static_cast<std::size_t>(index)];
}

const std::vector<Vec3>* SkinnedMeshRenderer::deformedPositions() {
  if (!mesh_) return nullptr;
  bool any = false;
  for (float w : weights_) any = any || w != 0;
  // With all weights at zero there is no deformed copy to hand out, and the caller gets nullptr as
  // it does without a mesh.
  if (!any) return nullptr;
  if (builtVersion_ != version_) {
    // Start from the rest positions each time, or the deltas of earlier builds would add up.
    deformed_ = mesh_->positions;
    for (std::size_t s = 0; s < weights_.size(); ++s) {
      // A weight of 50 gives k = 0.5, so a delta of (0, 2, 0) lifts its vertex by 1.
      const float k = weights_[s] / 100.0f;
      if (k == 0) continue;
      const auto& deltas = mesh_->blendShapes[s].positionDeltas;
      // A shape may have fewer deltas than the mesh has vertices; the rest stay where they are.
      const std::size_t n = std::min(deltas.size(), deformed_.size());
      for (std::size_t i = 0; i < n; ++i) deformed_[i] += deltas[i] * k;
    }
    builtVersion_ = version_;
  }
  return &deformed_;
}

}  // namespace engine
