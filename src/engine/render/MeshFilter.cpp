/*
 * Exposes a component's mesh as a custom "mesh" field, which MeshLibrary reads using the world the
 * component belongs to.
 */
#include "engine/render/MeshFilter.h"

#include "engine/render/MeshLibrary.h"

namespace engine {

void MeshFilter::describe(ComponentTypeBuilder<MeshFilter>& type) {
  type.custom(
      "mesh",
      [](MeshFilter& f, const nlohmann::json& j, FieldContext&, std::string& error) {
        return MeshLibrary::readField(f.world(), j, f.mesh_, error);
      },
      "mesh name");
}

}  // namespace engine
