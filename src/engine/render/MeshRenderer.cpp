/*
 * Keeps an enabled renderer listed in the world's RenderRegistry and looks after its material
 * slots. sharedMaterials and ownsInstance_ run in parallel: a false flag marks a slot whose
 * material may be shared, and materials() clones such slots, then sets the flag so later calls
 * return the same copy. Code that puts a new material in a slot must clear that slot's flag, as
 * the field reader and setSharedMaterial() do.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void MeshRenderer::describe(ComponentTypeBuilder<MeshRenderer>& type) {
  auto read = [](MeshRenderer& r, const nlohmann::json& j, FieldContext&, std::string& error) {
    if (!MaterialLibrary::readFieldList(r.world(), j, r.sharedMaterials, error)) return false;
    // Flags left from earlier materials would make materials() skip the clone and hand out the
    // shared ones.
    r.ownsInstance_.assign(r.sharedMaterials.size(), false);
    return true;
  };
  type.custom("materials", read, "list of material names")
      .custom("material", read, "material name, or a list of them");
}

void MeshRenderer::onEnable() {
  if (auto* r = world().service<RenderRegistry>()) RenderRegistry::insert(r->renderers, this);
}

void MeshRenderer::onDisable() {
  if (auto* r = world().service<RenderRegistry>()) RenderRegistry::erase(r->renderers, this);
}

SharedMesh MeshRenderer::mesh() const {
  const MeshFilter* filter = object().getComponent<MeshFilter>();
  return filter ? filter->sharedMesh() : nullptr;
}

void MeshRenderer::setSharedMaterial(MaterialPtr material) {
  if (sharedMaterials.empty()) sharedMaterials.resize(1);
  sharedMaterials.front() = std::move(material);
  ownsInstance_.resize(sharedMaterials.size(), false);
  ownsInstance_.front() = false;
}

MaterialPtr MeshRenderer::material() {
  if (sharedMaterials.empty()) setSharedMaterial(std::make_shared<Material>("Default"));
  return materials().front();
}

const std::vector<MaterialPtr>& MeshRenderer::materials() {
  // sharedMaterials is public and may have changed length since the last call; added slots start
  // as not owned.
  ownsInstance_.resize(sharedMaterials.size(), false);
  for (std::size_t i = 0; i < sharedMaterials.size(); ++i) {
    if (ownsInstance_[i]) continue;
    // An empty slot gets a fresh default material, so no pointer in the returned list is null.
    auto copy = sharedMaterials[i] ? sharedMaterials[i]->clone() : std::make_shared<Material>("Default");
    copy->setName(copy->name() + " (Instance)");
    sharedMaterials[i] = std::move(copy);
    ownsInstance_[i] = true;
  }
  return sharedMaterials;
}

}  // namespace engine
