#pragma once
// Turns SDL's events into input events. Only used while SDL video runs (a window exists);
// headless runs never touch SDL.
#include <deque>

#include "engine/input/InputEvent.h"

namespace engine {

class SdlEventSource {
 public:
  // True while SDL's video subsystem is initialised, i.e. someone opened a window.
  static bool videoRunning();

  // Drains SDL's queue into `out`.
  void poll(std::deque<InputEvent>& out);
  void setTextInput(bool on);

 private:
  bool textInputKnown_ = false;
  bool textInput_ = false;
};

}  // namespace engine
