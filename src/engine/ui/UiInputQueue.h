#pragma once
// Injected interface input: presses, moves, releases, wheel steps, typed text and keys
// queued by a test or a bot, delivered one frame's worth per poll.
#include <deque>
#include <map>

#include "engine/ui/UiInput.h"

namespace engine::ui {

class UiInputQueue : public UiInputSource {
 public:
  void move(int pointer, Vec2 position);
  void press(int pointer, Vec2 position);
  void release(int pointer, Vec2 position);
  // Press and release within the same frame.
  void tap(int pointer, Vec2 position);
  void scroll(Vec2 steps);
  // Typed text reaches the interface only while text input is on, as on a device.
  void type(const std::string& utf8);
  void key(UiKey key, bool shift = false);
  // Everything queued so far belongs to this frame; later calls go to the next poll.
  UiInputFrame poll() override;
  void setTextInputActive(bool active) override { textInput_ = active; }
  bool textInputActive() const { return textInput_; }

 private:
  struct PointerState {
    Vec2 position{0, 0};
    bool down = false;
    bool pressed = false;
    bool released = false;
  };
  std::map<int, PointerState> pointers_;
  Vec2 scroll_{0, 0};
  std::string text_;
  std::vector<UiKeyPress> keys_;
  bool textInput_ = false;
};

}  // namespace engine::ui
