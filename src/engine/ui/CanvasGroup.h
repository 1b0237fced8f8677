#pragma once
// Opacity and input switches for a whole subtree: alpha multiplies every widget below,
// interactable = false makes the widgets below ignore input while still being hit, and
// blocksRaycasts = false lets pointers pass through to whatever lies underneath.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

namespace engine::ui {

class CanvasGroup : public Component {
  ZK_COMPONENT(CanvasGroup)

 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  static void describe(ComponentTypeBuilder<CanvasGroup>& type);

  // The groups above (and on) the object allow interaction.
  static bool allowsInteraction(const SceneObject& object);
};

}  // namespace engine::ui
