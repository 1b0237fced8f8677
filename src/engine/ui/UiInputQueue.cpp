/*
 * Collects injected input between polls and hands it over as one frame. Press and release edges
 * stay set until poll reads them, while position and held state carry over for pointers that
 * remain listed.
 */
#include "engine/ui/UiInputQueue.h"

namespace engine::ui {

void UiInputQueue::move(int pointer, Vec2 position) { pointers_[pointer].position = position; }

void UiInputQueue::press(int pointer, Vec2 position) {
  PointerState& p = pointers_[pointer];
  p.position = position;
  p.down = true;
  p.pressed = true;
}

void UiInputQueue::release(int pointer, Vec2 position) {
  PointerState& p = pointers_[pointer];
  p.position = position;
  p.down = false;
  p.released = true;
}

// Both edges are set and the pointer ends up not held, so the frame reports pressed and released
// with isDown false.
void UiInputQueue::tap(int pointer, Vec2 position) {
  press(pointer, position);
  release(pointer, position);
}

void UiInputQueue::scroll(Vec2 steps) { scroll_ += steps; }

void UiInputQueue::type(const std::string& utf8) {
  if (textInput_) text_ += utf8;
}

void UiInputQueue::key(UiKey key, bool shift) { keys_.push_back({key, shift}); }

UiInputFrame UiInputQueue::poll() {
  UiInputFrame frame;
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    PointerState& p = it->second;
    frame.pointers.push_back({it->first, p.position, p.pressed, p.released, p.down});
    // Edges are reported once. A finger that was moved but not pressed is listed in one frame and
    // then erased.
    p.pressed = p.released = false;
    // A lifted finger is gone; the mouse stays.
    if (it->first != kMousePointer && !p.down)
      it = pointers_.erase(it);
    else
      ++it;
  }
  frame.scroll = scroll_;
  frame.text = std::move(text_);
  frame.keys = std::move(keys_);
  scroll_ = {0, 0};
  // A moved-from string or vector has unspecified contents, so both are emptied explicitly.
  text_.clear();
  keys_.clear();
  return frame;
}

}  // namespace engine::ui
