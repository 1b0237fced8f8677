#pragma once
// A pressable widget: clicks call the onClick listeners (code) and onClickCalls (scene
// files) while it is interactable; a disabled button still takes the click, so nothing
// underneath reacts, but does nothing with it.
#include <functional>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UiCall.h"

namespace engine::ui {

class Button : public Selectable {
  ZK_COMPONENT(Button)

 public:
  std::vector<std::function<void()>> onClick;
  std::vector<UiCall> onClickCalls;

  static void describe(ComponentTypeBuilder<Button>& type);

  void addListener(std::function<void()> listener) { onClick.push_back(std::move(listener)); }
  // Clicks the button as a pointer would (no effect while not interactable).
  void press();

  bool acceptsPointer(PointerEventType type) const override;
  void onPointer(PointerEventType type, PointerEventData& data) override;
};

}  // namespace engine::ui
