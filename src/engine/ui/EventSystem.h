#pragma once
// Routes pointers to widgets and keeps the current selection.
//
// Each frame, for every pointer: the top-most widget under it is found by a ray cast
// over the drawn widgets (graphics with raycastTarget, not under a canvas group with
// blocksRaycasts off, inside their masks); enter / exit go to the objects the pointer
// came over or left; a press sends down to the first receiver upwards and remembers the
// click and drag receivers; moving past dragThreshold starts a drag (and cancels the
// click when another object takes the drag, as a scroll view does); the release sends up,
// then click when the same click receiver is still under the pointer. Wheel steps go to
// the first scroll receiver. When no widget is hit, presses go to the world pointer (by
// default through the physics module's PointerRaycaster and the main camera), which
// sends onPointerDown / Up / Click to the 3D object's components.
//
// Selection: a press on an interactable Selectable selects it, a press anywhere else
// clears it; selecting an input field focuses it and switches text input on. Tab order
// is left to the game, which sets the selection.
#include <map>
#include <memory>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/WorldPointer.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class UiSystem;

class EventSystem {
 public:
  explicit EventSystem(UiSystem& ui);
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  float dragThreshold = 10;  // window pixels

  void process(const UiInputFrame& frame);

  // Every widget under the point, top-most first.
  std::vector<ObjectHandle> raycastAll(Vec2 screen);
  // The mouse pointer, or one finger (also in the frame it lifts), is over a widget.
  bool isPointerOverUi();
  bool isPointerOverUi(int pointerId);
  // A press at the point would land on a 3D object that takes presses (see WorldPointer).
  bool isOverWorldTarget(Vec2 screen);
  bool isPointerOverWorldTarget(int pointerId);

  SceneObject* selected() const { return selected_.get(); }
  void setSelected(SceneObject* object);
  void clearSelection() { setSelected(nullptr); }

  // Text input (the on-screen keyboard) follows the focused input field.
  void setTextInputActive(bool active);
  bool textInputActive() const { return textInput_; }

  // Where presses that hit no widget go; nullptr keeps them away from the 3D scene.
  void setWorldPointer(std::unique_ptr<WorldPointer> pointer) { worldPointer_ = std::move(pointer); }

  // The first object from `from` upwards with an enabled receiver taking `type`.
  static SceneObject* receiverObject(SceneObject* from, PointerEventType type);
  // Sends the event to every enabled receiver on the object that takes it.
  static void deliver(SceneObject& object, PointerEventType type, PointerEventData& data);

 private:
  struct Pointer {
    Vec2 position{0, 0};
    bool lifted = false;
    ObjectHandle press, click, drag;
    bool worldPressed = false;
    std::vector<ObjectHandle> hovered;
    Vec2 pressPosition{0, 0};
    bool dragging = false;
    bool eligibleForClick = false;
  };

  void processPointer(const PointerInput& input);
  void updateHover(Pointer& p, SceneObject* hit, PointerEventData& data);
  void press(Pointer& p, SceneObject* hit, PointerEventData& data);
  void dragStep(Pointer& p, PointerEventData& data);
  void release(Pointer& p, SceneObject* hit, PointerEventData& data);
  void processKeys(const UiInputFrame& frame);
  SceneObject* topHit(Vec2 screen);

  UiSystem& ui_;
  std::map<int, Pointer> pointers_;
  ObjectHandle selected_;
  bool textInput_ = false;
  std::unique_ptr<WorldPointer> worldPointer_;
};

}  // namespace engine::ui
