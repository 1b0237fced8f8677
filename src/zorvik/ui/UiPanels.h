#pragma once
// Registers the interface folder's components (panels, fades, buttons, focus helpers), so
// the interface scene and its templates can name them.
namespace engine {
class ComponentRegistry;
}

void registerUiPanels(engine::ComponentRegistry& registry);
