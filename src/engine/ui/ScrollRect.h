#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging, the wheel or
// code. verticalNormalizedPosition is 1 with the content's top at the viewport's top and
// 0 with its bottom at the viewport's bottom (horizontal: 0 left, 1 right). After a drag
// the content coasts (inertia, slowed by decelerationRate per second) and, when Elastic,
// springs back inside; Clamped never lets it out. Coasting uses unscaled time, so it works
// while the game is paused. Scrollbars, when linked, follow and drive the position.
#include <functional>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {

class ScrollRect : public Component, public PointerReceiver {
  ZK_COMPONENT(ScrollRect)

 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ComponentHandle<RectTransform> content;
  ComponentHandle<RectTransform> viewport;  // defaults to this object
  bool horizontal = false;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float decelerationRate = 0.135f;
  float scrollSensitivity = 40;  // canvas units per wheel step
  ComponentHandle<Scrollbar> horizontalScrollbar;
  ComponentHandle<Scrollbar> verticalScrollbar;
  std::vector<std::function<void(Vec2)>> onValueChanged;  // normalised position

  static void describe(ComponentTypeBuilder<ScrollRect>& type);

  float verticalNormalizedPosition();
  void setVerticalNormalizedPosition(float value);
  float horizontalNormalizedPosition();
  void setHorizontalNormalizedPosition(float value);
  Vec2 velocity() const { return velocity_; }
  void setVelocity(Vec2 v) { velocity_ = v; }
  void stopMovement() { velocity_ = {0, 0}; }
  bool isDragging() const { return dragging_; }

  void start() override;
  void lateUpdate() override;
  void onDisable() override;
  bool acceptsPointer(PointerEventType type) const override;
  void onPointer(PointerEventType type, PointerEventData& data) override;

 private:
  struct Bounds {
    Rect view;
    Rect content;
  };
  bool bounds(Bounds& out);
  Vec2 offsetFor(const Bounds& b, Vec2 delta) const;
  void setContentPosition(Vec2 position);
  float normalized(int axis);
  void setNormalized(int axis, float value);
  void updateScrollbars();
  void hookScrollbars();
  SceneObject* viewObject();

  Vec2 velocity_{0, 0};
  Vec2 pointerStart_{0, 0};
  Vec2 contentStart_{0, 0};
  Vec2 previous_{0, 0};
  bool hasPrevious_ = false;
  bool dragging_ = false;
  ComponentHandle<Scrollbar> hookedVertical_, hookedHorizontal_;
};

}  // namespace engine::ui
