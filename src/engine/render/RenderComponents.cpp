/*
 * Hands each of the render module's component types to the given registry, one add() call per
 * type; a new component type needs its own line here to be registered along with them.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

void registerRenderComponents(ComponentRegistry& registry) {
  registry.add<Camera>();
  registry.add<Light>();
  registry.add<MeshFilter>();
  registry.add<MeshRenderer>();
  registry.add<SkinnedMeshRenderer>();
  registry.add<ParticleSystem>();
  registry.add<RenderEnvironment>();
}

}  // namespace engine
