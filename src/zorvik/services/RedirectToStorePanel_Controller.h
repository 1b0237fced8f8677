#pragma once
// Tells the player that diamonds or power-ups are missing and offers the store's page for
// them.
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}

class RedirectToStorePanel_Controller : public Panel_Controller {
  ZK_COMPONENT(RedirectToStorePanel_Controller)

 public:
  engine::ComponentHandle<engine::ui::Text> msgTxt;
  engine::ComponentHandle<engine::ui::Text> sectionNameTxt;
  std::string Store_Option;

  static void describe(engine::ComponentTypeBuilder<RedirectToStorePanel_Controller>& type);
  void awake() override;

  void Activate(const std::string& _option, const std::string& _message);
  void OpenStore();
  void Close_Panel();
};
