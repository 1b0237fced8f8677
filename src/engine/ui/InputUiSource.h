#pragma once
// The interface's input from the engine's Input system: fingers (the mouse's left button
// counts as finger 0 while held, so presses come through the touches only, never twice),
// the mouse position for hovering and the wheel, typed text and the editing keys.
#include "engine/ui/UiInput.h"

namespace engine {
class Input;
}

namespace engine::ui {

class InputUiSource : public UiInputSource {
 public:
  explicit InputUiSource(Input& input) : input_(input) {}

  UiInputFrame poll() override;
  void setTextInputActive(bool active) override;

 private:
  Input& input_;
};

}  // namespace engine::ui
