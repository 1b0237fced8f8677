#pragma once
// Lets clips drive the renderer's values on an object that has no AnimatedPropertyTarget
// of its own: "material.<name>" goes to its MeshRenderer's own material instance,
// "blendShape.<index or name>" to its SkinnedMeshRenderer's weights.
#include "engine/anim/AnimatedPropertyTarget.h"

namespace engine {

class SceneObject;
class MeshRenderer;

class RendererPropertyTarget final : public AnimatedPropertyTarget {
 public:
  explicit RendererPropertyTarget(SceneObject& object);
  // False when the object has no renderer.
  bool valid() const { return renderer_ != nullptr; }

  bool setAnimatedFloat(std::string_view property, float value) override;
  bool setAnimatedColor(std::string_view property, const Color& value) override;

 private:
  MeshRenderer* renderer_ = nullptr;
};

}  // namespace engine
