#pragma once
// An on/off switch: a click flips isOn, shows or hides its checkmark graphic and calls
// onValueChanged.
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable {
  ZK_COMPONENT(Toggle)

 public:
  bool isOn = false;
  ComponentHandle<Graphic> checkmark;  // shown while on
  std::vector<std::function<void(bool)>> onValueChanged;

  static void describe(ComponentTypeBuilder<Toggle>& type);

  void setIsOn(bool on, bool notify = true);
  // Brings the checkmark in line with isOn (also when isOn was written directly).
  void refreshCheckmark();

  void awake() override { refreshCheckmark(); }
  bool acceptsPointer(PointerEventType type) const override;
  void onPointer(PointerEventType type, PointerEventData& data) override;
};

}  // namespace engine::ui
