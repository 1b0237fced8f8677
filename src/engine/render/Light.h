#pragma once
// A light. The renderer lights the scene with the first enabled directional light (its
// object's forward axis is the direction the light travels) plus the ambient gradient of
// the render settings; point lights are kept for scene data but not drawn.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Math.h"

namespace engine {

class Light : public Component {
  ZK_COMPONENT(Light)

 public:
  enum class Type { Directional, Point };

  Type type = Type::Directional;
  Color color{1, 0.97f, 0.92f};
  float intensity = 1;

  static void describe(ComponentTypeBuilder<Light>& type);
  void onEnable() override;
  void onDisable() override;

  Vec3 direction() const;
};

}  // namespace engine
