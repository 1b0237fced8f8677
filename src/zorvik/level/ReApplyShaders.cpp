/*
 * Gathers the mesh renderers of the object and everything below it in awake(), then in start()
 * looks up the shader of each material by name and sets it again.
 */
#include "zorvik/level/ReApplyShaders.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/render/MeshRenderer.h"

void ReApplyShaders::describe(engine::ComponentTypeBuilder<ReApplyShaders>& type) { (void)type; }

const char* ReApplyShaders::shaderName(engine::Material::Shader shader) {
  switch (shader) {
    case engine::Material::Shader::Lit:
      return "Lit";
    case engine::Material::Shader::Unlit:
      return "Unlit";
    case engine::Material::Shader::Sky:
      return "Sky";
    case engine::Material::Shader::Particle:
      return "Particle";
  }
  // An empty name stands for a value outside the four cases.
  return "";
}

void ReApplyShaders::awake() {
  renderers.clear();
  std::vector<engine::SceneObject*> stack{&object()};
  while (!stack.empty()) {
    engine::SceneObject* o = stack.back();
    stack.pop_back();
    for (auto* r : o->getComponents<engine::MeshRenderer>()) renderers.emplace_back(r);
    // Children are pushed in reverse so that they are popped in their own order, parents first.
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
  }
}

void ReApplyShaders::start() {
  for (const auto& renderer : renderers) {
    // A renderer may have gone between awake() and start().
    if (!renderer) continue;
    materials = renderer->sharedMaterials;
    // Refilled for each renderer, so only the last one's entries remain. Null materials are
    // skipped, so this list can be shorter than materials.
    shaders.clear();
    for (const engine::MaterialPtr& m : materials) {
      if (!m) continue;
      engine::Material::Shader found{};
      if (engine::Material::shaderFromName(shaderName(m->shader()), found)) {
        m->setShader(found);
      } else {
        engine::log::warn("ReApplyShaders : \nno shader for material {}; its shader stays", m->name());
      }
      shaders.push_back(m->shader());
    }
  }
}
