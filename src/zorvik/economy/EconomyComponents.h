#pragma once
// Registers the economy's components (diamonds display, icons bar, chapter-unlock dialog).
namespace engine {
class ComponentRegistry;
}

void registerEconomyComponents(engine::ComponentRegistry& registry);
