#pragma once
// Base of the interactive widgets (Button, Toggle, Slider, Scrollbar, InputField): the
// interactable switch (combined with the canvas groups above), the colour tint of its
// target graphic for normal / highlighted / pressed / selected / disabled, and selection.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Math.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerReceiver.h"

namespace engine::ui {

class Selectable : public Component, public PointerReceiver {
 public:
  enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

  bool interactable = true;
  ComponentHandle<Graphic> targetGraphic;  // defaults to the Graphic on the same object
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color selectedColor{0.96f, 0.96f, 0.96f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float colorMultiplier = 1;

  template <class T>
  static void describeSelectable(ComponentTypeBuilder<T>& type) {
    type.field("interactable", static_cast<bool T::*>(&Selectable::interactable))
        .field("targetGraphic", static_cast<ComponentHandle<Graphic> T::*>(&Selectable::targetGraphic))
        .field("normalColor", static_cast<Color T::*>(&Selectable::normalColor))
        .field("highlightedColor", static_cast<Color T::*>(&Selectable::highlightedColor))
        .field("pressedColor", static_cast<Color T::*>(&Selectable::pressedColor))
        .field("selectedColor", static_cast<Color T::*>(&Selectable::selectedColor))
        .field("disabledColor", static_cast<Color T::*>(&Selectable::disabledColor))
        .field("colorMultiplier", static_cast<float T::*>(&Selectable::colorMultiplier));
  }

  // Own switch, canvas groups above, and active-and-enabled.
  bool isInteractable() const;
  bool isSelected() const { return selected_; }
  bool isPressed() const { return pressed_; }
  State state() const;
  Graphic* graphic() const;
  // Applies the state's colour to the target graphic (the interface system calls it
  // every layout, so a change of interactable shows at once).
  void refreshTint();

  // Called by the event system when the selection moves to or away from this object.
  virtual void onSelect() { selected_ = true; }
  virtual void onDeselect() { selected_ = false; }

  bool acceptsPointer(PointerEventType type) const override;
  void onPointer(PointerEventType type, PointerEventData& data) override;

  void onDisable() override;

 protected:
  bool hovered_ = false;
  bool pressed_ = false;
  bool selected_ = false;
};

}  // namespace engine::ui
