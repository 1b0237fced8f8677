#pragma once
// The launch tap every launcher shares: the primary button goes down, then up, and the egg
// is launched in the step that sees it come up when neither that press nor the release was
// over the interface, an egg exists and it may fire. The press is noted whatever bowl is
// active, so a press on a panel still counts when its bowl takes over before the release.
//
// The engine reports an edge for exactly one frame, but a frame may run no fixed step (it
// would be lost) or several (it would be seen twice); so edges are latched once a frame and
// each is taken by exactly one step: the same frame's update for launchers that act per
// frame, the next fixed step for those that act in the physics step.
namespace engine {
class Input;
}
class Game_Manager;
class Level_Controller;

class TapGesture {
 public:
  // How the manager is asked whether the pointer is over the interface.
  enum class UiTest {
    PointerRay,  // a ray at the pointer position hits a widget: IsPointerOverUIObject()
    AnyPointer,  // the pointer or any current touch is over a widget: UI_Object_Detection()
  };

  explicit TapGesture(UiTest uiTest = UiTest::PointerRay) : _uiTest(uiTest) {}

  // Once a frame: keeps this frame's edges, each with its interface test, until taken.
  void latch(const engine::Input* input, Game_Manager* manager);

  // Takes the edges latched since the last take. A press writes to `pressOverUi` whether it
  // was over the interface (the launcher's record until the next press). True when the
  // button went up and the tap launches: neither `pressOverUi` nor the release is over the
  // interface, `level` has a live egg and the egg may fire.
  bool takeLaunch(bool& pressOverUi, const Level_Controller* level);

 private:
  struct Edges {
    bool down = false;
    bool downOverUi = false;
    bool up = false;
    bool upOverUi = false;
  };

  bool overUi(Game_Manager& manager) const;

  UiTest _uiTest;
  Edges _pending;
};
