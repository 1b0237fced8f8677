#pragma once
// A value between minValue and maxValue shown by a fill rectangle (progress bars, timers)
// and an optional handle; dragging or pressing on it sets the value while interactable.
// The fill and handle are placed through their anchors at every layout, so writing
// `value` from code is enough.
#include <functional>
#include <vector>

#include "engine/ui/LayoutHook.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Slider : public Selectable, public LayoutHook {
  ZK_COMPONENT(Slider)

 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  ComponentHandle<RectTransform> fillRect;
  ComponentHandle<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  std::vector<std::function<void(float)>> onValueChanged;

  static void describe(ComponentTypeBuilder<Slider>& type);

  // Clamped (and rounded with wholeNumbers); listeners run when it changed.
  void setValue(float v, bool notify = true);
  float normalizedValue() const;
  void setNormalizedValue(float t, bool notify = true);

  void beforeLayout() override;
  bool acceptsPointer(PointerEventType type) const override;
  void onPointer(PointerEventType type, PointerEventData& data) override;

 private:
  float clampValue(float v) const;
  void setFromPointer(const PointerEventData& data);
};

}  // namespace engine::ui
