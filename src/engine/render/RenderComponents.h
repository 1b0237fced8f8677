#pragma once
// Registers the render module's components for scene files: Camera, Light, MeshFilter,
// MeshRenderer, SkinnedMeshRenderer, ParticleSystem and RenderEnvironment.
#include "engine/object/ComponentRegistry.h"

namespace engine {

void registerRenderComponents(ComponentRegistry& registry);

}  // namespace engine
