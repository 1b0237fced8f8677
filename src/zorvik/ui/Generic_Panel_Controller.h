#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

// A plain panel that freezes the game while it shows: enabling it moves it next to the
// top of its siblings and sets the time scale to 0; closing it sets the scale back to 1.
class Generic_Panel_Controller : public engine::Component {
  ZK_COMPONENT(Generic_Panel_Controller)

 public:
  static void describe(engine::ComponentTypeBuilder<Generic_Panel_Controller>& type);

  void SetActive(bool value) { object().setActive(value); }
  void Show() { SetActive(true); }
  void Hide() { SetActive(false); }
  void Close_Panel();
  void onEnable() override;
};
