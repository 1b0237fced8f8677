#pragma once
// The first-run entry: the player accepts the terms by playing, and a new record is made
// and the map loaded; Exit leaves the game instead.
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}

class NewUser_Panel_Controller_FastEntry : public Panel_Controller {
  ZK_COMPONENT(NewUser_Panel_Controller_FastEntry)

 public:
  using TextHandle = engine::ComponentHandle<engine::ui::Text>;
  static constexpr const char* kDefaultName = "Player";

  engine::ObjectHandle termsAndPrivacyPanel;
  engine::ObjectHandle termsAndPrivacyPanelRtl;
  TextHandle msgTxt, termsOfServiceTxt, privacyPolicyTxt, okBtnTxt, exitBtnTxt;

  static void describe(engine::ComponentTypeBuilder<NewUser_Panel_Controller_FastEntry>& type);
  void awake() override;
  void start() override;

  void Activate() { open(); }
  void Close_Panel() { close(); }
  void OK_Action();
  void CreateFile(const std::string& _destination);
  void exit_action();
  void open_termsOfService_action();
  void open_privacyPolicy_action();

 private:
  void openLink(const std::string& name);
};
