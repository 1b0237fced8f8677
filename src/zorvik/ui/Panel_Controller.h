#pragma once
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

class UI_Panel_Animations_Controller;

// What every dialog controller has in common: its "Content" child with the
// UI_Panel_Animations_Controller that opens and closes it, found when the panel wakes
// (Add_Animation_Controller), and the operations the rest of the game uses on any panel
// without knowing which one it is. A panel adds its own `Activate(...)` and `Close_Panel()`
// with the open and close forms it needs.
class Panel_Controller : public engine::Component {
 public:
  engine::ObjectHandle _content;
  engine::ComponentHandle<UI_Panel_Animations_Controller> _Animations_Controller;
  bool _isAnimation_Controller_Added = false;

  // Finds "Content" and its animation controller, adding one when the scene gave none;
  // logged when there is no "Content".
  void Add_Animation_Controller();

  // The plain open and close forms (dialog list, drawing order and master clock all
  // taken part in); opening attaches the animation controller first when needed.
  void open();
  void close();
  // Closed at once, the panel's own routines stopped (overridden by panels that keep
  // flags on them).
  virtual void closeNow();
  // "Content" switched off or on at once, without animation (the names the scene flow
  // calls the counter panels by).
  void Hide();
  void UnHide();
  // The panel is opening, shown or closing.
  bool isOpen() const;

  // The same reads for a controller known only as a component, by its panel parts: open
  // while its "Content" is up and animated or loaded (a controller without a "Content"
  // counts while it is active and enabled); showing while its "Content" (or, without one,
  // its object) is active.
  static bool isOpen(const engine::Component& controller);
  static bool isShowing(const engine::Component& controller);
};
