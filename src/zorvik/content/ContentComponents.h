#pragma once
namespace engine {
class ComponentRegistry;
}

// The content folder's components: the download panels and the expansion-file check.
void registerContentComponents(engine::ComponentRegistry& registry);
