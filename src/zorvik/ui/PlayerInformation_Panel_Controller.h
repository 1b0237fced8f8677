#pragma once
// The player's file: name, reference id, totals and time played, with the ways to rename
// and to delete the file (both only from the world map).
#include <chrono>
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
class VerticalLayoutGroup;
}  // namespace engine::ui

class PlayerInformation_Panel_Controller : public Panel_Controller {
  ZK_COMPONENT(PlayerInformation_Panel_Controller)

 public:
  using TextHandle = engine::ComponentHandle<engine::ui::Text>;
  engine::ObjectHandle infoPanel, namePanel, namePanelRtl;
  engine::ComponentHandle<engine::ui::VerticalLayoutGroup> vLayoutG;
  TextHandle playerNameTxt, referenceIdTxt, scoreTxt, starsTxt, levelTxt, playTimeTxt, titleTxt, okBtnTxt;
  // The delete button's words (the same as the delete panel's title).
  TextHandle deleteBtnTxt;

  static void describe(engine::ComponentTypeBuilder<PlayerInformation_Panel_Controller>& type);
  void awake() override;
  void start() override;

  void Activate();
  void editPlayerName_action();
  void deleteFile_action();
  void Close_Panel();
  void setInformation();

  // "3D 4H 5M." for 3 days 4 hours 5 minutes; a negative span counts as none.
  static std::string playTimeText(std::chrono::seconds played);

 private:
  bool onWorldMap() const;
  void refuseOffMap(const char* what) const;
};
