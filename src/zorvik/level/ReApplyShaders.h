#pragma once
// Re-links the shaders of every material under its object at start: each shared material
// gets the shader found by its shader's name again (content from a bundle may arrive with
// stale shader links). A name that finds no shader leaves the material's shader as it was.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
}

class ReApplyShaders : public engine::Component {
  ZK_COMPONENT(ReApplyShaders)

 public:
  static void describe(engine::ComponentTypeBuilder<ReApplyShaders>& type);

  std::vector<engine::ComponentHandle<engine::MeshRenderer>> renderers;
  std::vector<engine::MaterialPtr> materials;
  std::vector<engine::Material::Shader> shaders;

  // The shader's name as materials write it ("Lit"); "" for a value with no name.
  static const char* shaderName(engine::Material::Shader shader);

  void awake() override;
  void start() override;
};
