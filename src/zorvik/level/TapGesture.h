#pragma once
// The launch gesture's pointer edges for launchers that act in the fixed physics step.
// The engine reports an edge for exactly one frame, but a frame may run no fixed step (it
// would be lost) or several (it would be seen twice); so edges are latched once per frame
// and each is consumed by exactly one fixed step, the next one.
namespace engine {
class Input;
}
class Game_Manager;

class TapGesture {
 public:
  struct Step {
    bool down = false;        // the primary button went down
    bool downOverUi = false;  // ... over the user interface
    bool up = false;          // the primary button went up
    bool upOverUi = false;    // ... over the user interface
  };

  // Once per frame: keeps this frame's edges until the next fixed step takes them.
  void latch(const engine::Input* input, Game_Manager* manager);
  // In the fixed step: the edges latched since the last step, cleared.
  Step consume();

 private:
  Step _pending;
};
