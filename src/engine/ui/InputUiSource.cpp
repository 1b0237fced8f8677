/*
 * Translates one frame of engine input into the pointers, scroll, text and editing keys that the
 * interface consumes, and switches text input on or off on request.
 */
#include "engine/ui/InputUiSource.h"

#include "engine/input/Input.h"

namespace engine::ui {

UiInputFrame InputUiSource::poll() {
  UiInputFrame frame;
  // The mouse hovers and scrolls; its button reaches the interface as finger 0.
  frame.pointers.push_back({kMousePointer, input_.mousePosition(), false, false, false});
  for (const Touch& t : input_.touches()) {
    PointerInput p;
    p.id = t.fingerId;
    p.position = t.position;
    p.pressed = t.phase == TouchPhase::Began;
    // A cancelled touch counts as a release too, so a press does not stay held; isDown is then the
    // opposite, true from the first frame of the touch.
    p.released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    p.isDown = !p.released;
    frame.pointers.push_back(p);
  }
  frame.scroll = input_.scrollDelta();
  frame.text = input_.textThisFrame();

  const bool shift = input_.getKey(Key::LeftShift) || input_.getKey(Key::RightShift);
  const bool ctrl = input_.getKey(Key::LeftCtrl) || input_.getKey(Key::RightCtrl);
  // Key repeats count as presses, so holding Backspace or an arrow keeps acting.
  const auto pressed = [this](Key k) { return input_.getKeyDown(k) || input_.getKeyRepeat(k); };
  const struct {
    Key key;
    UiKey ui;
  } keys[] = {{Key::Backspace, UiKey::Backspace}, {Key::Delete, UiKey::Delete}, {Key::Left, UiKey::Left},
              {Key::Right, UiKey::Right},         {Key::Home, UiKey::Home},     {Key::End, UiKey::End},
              {Key::Return, UiKey::Enter}};
  for (const auto& k : keys)
    if (pressed(k.key)) frame.keys.push_back({k.ui, shift});
  // Added last, so it takes effect after the frame's other keys, and without repeat.
  if (ctrl && input_.getKeyDown(Key::A)) frame.keys.push_back({UiKey::SelectAll, false});
  return frame;
}

void InputUiSource::setTextInputActive(bool active) {
  if (active)
    input_.startTextInput();
  else
    input_.stopTextInput();
}

}  // namespace engine::ui
