#pragma once
// A bar whose handle shows which part of a scroll view is visible: size is the visible
// fraction, value the position (0 at the start of the direction, so 1 is the top for
// BottomToTop). Dragging the handle, or pressing the track, moves the value.
#include <functional>
#include <vector>

#include "engine/ui/LayoutHook.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Scrollbar : public Selectable, public LayoutHook {
  ZK_COMPONENT(Scrollbar)

 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  ComponentHandle<RectTransform> handleRect;
  Direction direction = Direction::BottomToTop;
  float value = 0;
  float size = 0.2f;
  std::vector<std::function<void(float)>> onValueChanged;

  static void describe(ComponentTypeBuilder<Scrollbar>& type);

  void setValue(float v, bool notify = true);
  void setSize(float s) { size = s; }

  void beforeLayout() override;
  bool acceptsPointer(PointerEventType type) const override;
  void onPointer(PointerEventType type, PointerEventData& data) override;

 private:
  bool trackPoint(const PointerEventData& data, float& along) const;
  float grab_ = 0;  // where on the handle it was taken, as a track fraction
};

}  // namespace engine::ui
