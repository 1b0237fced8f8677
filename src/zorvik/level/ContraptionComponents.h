#pragma once
// Registers the air blowers and their receivers, the flippers and the scripted path rides
// (the props, bowls and camera points that travel a cinema path).
namespace engine {
class ComponentRegistry;
}

void registerContraptionComponents(engine::ComponentRegistry& registry);
