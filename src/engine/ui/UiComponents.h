#pragma once
// Registers every interface component type so scene files can describe panels.
namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

void registerUiComponents(ComponentRegistry& registry);

}  // namespace engine::ui
