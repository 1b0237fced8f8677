#pragma once
// Renames the player. The typed name is checked (PlayerNameRules), the change is kept in
// the record's name-change history, the record is saved and the game starts again from
// the boot scene so every panel shows the new name.
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
class InputField;
}  // namespace engine::ui

class EditPlayerName_Panel_Controller : public Panel_Controller {
  ZK_COMPONENT(EditPlayerName_Panel_Controller)

 public:
  using TextHandle = engine::ComponentHandle<engine::ui::Text>;
  using FieldHandle = engine::ComponentHandle<engine::ui::InputField>;
  FieldHandle selectedInputField, otherInputField;
  TextHandle msgTxt, errorMsgTxt, okBtnTxt, exitBtnTxt;

  static void describe(engine::ComponentTypeBuilder<EditPlayerName_Panel_Controller>& type);
  void awake() override;
  void start() override;

  void Activate();
  void OK_Action();
  void Exit_Action() { Close_Panel(); }
  void Close_Panel();
  void updatePlayerName();

 private:
  void showError(const char* key);
};
