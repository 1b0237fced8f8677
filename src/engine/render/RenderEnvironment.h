#pragma once
// Scene-file form of the render settings: when it wakes (and whenever it is enabled again)
// it writes its values into the world's RenderSettings, so each scene brings its own
// ambient light, fog and sky.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class RenderEnvironment : public Component {
  ZK_COMPONENT(RenderEnvironment)

 public:
  RenderSettings settings;

  static void describe(ComponentTypeBuilder<RenderEnvironment>& type);
  void onEnable() override { apply(); }
  // Copies the values into the world's settings (no-op without a renderer).
  void apply();
};

}  // namespace engine
