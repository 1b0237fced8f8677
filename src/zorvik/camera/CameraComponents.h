#pragma once
// Registers the in-level camera components, so level scenes and templates can name them.
namespace engine {
class ComponentRegistry;
}

void registerCameraComponents(engine::ComponentRegistry& registry);
