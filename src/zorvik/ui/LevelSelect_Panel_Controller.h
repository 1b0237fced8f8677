#pragma once
// The level-select dialog: the level's title, its earned stars and best score, and Play,
// which hands the level to the loading panel (or to the lives dialog when no life is left).
#include <vector>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}

class LevelSelect_Panel_Controller : public Panel_Controller {
  ZK_COMPONENT(LevelSelect_Panel_Controller)

 public:
  int Level_Num = 0;
  std::vector<engine::ObjectHandle> fillStars;
  engine::ComponentHandle<engine::ui::Text> titleTxt;
  engine::ComponentHandle<engine::ui::Text> scoreTxt;

  static void describe(engine::ComponentTypeBuilder<LevelSelect_Panel_Controller>& type);
  void awake() override;
  void start() override;

  void Activate(int _Level_Num);
  void Close_Panel() { close(); }
  void Play_Action();

 private:
  void UpdateScore();
};
