#pragma once
// Confirms deleting all of the player's data: the save file, its backup and the cloud
// copy. The game then starts again from the boot scene as on a new device.
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
class VerticalLayoutGroup;
}  // namespace engine::ui

class DeletePlayerFile_Panel_Controller : public Panel_Controller {
  ZK_COMPONENT(DeletePlayerFile_Panel_Controller)

 public:
  using TextHandle = engine::ComponentHandle<engine::ui::Text>;
  engine::ObjectHandle warningsPanel;
  engine::ComponentHandle<engine::ui::VerticalLayoutGroup> messagesVLayoutG;
  TextHandle titleTxt, warningTxt, warning_01_txt, warning_02_txt, areYouSureTxt, yesBtnTxt, noBtnTxt;

  static void describe(engine::ComponentTypeBuilder<DeletePlayerFile_Panel_Controller>& type);
  void awake() override;
  void start() override;

  void Activate();
  void Yes_Action();
  void Close_Panel();
};
