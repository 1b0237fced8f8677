#pragma once
// The lives dialog: how many lives are ready, and the waiting for the next life or for all
// missing lives sold for diamonds. Opened from the lives panel, or by a level request with
// no life left, in which case the level starts once a life has been bought.
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class Lives_Dialog_Controller : public Panel_Controller {
  ZK_COMPONENT(Lives_Dialog_Controller)

 public:
  static constexpr double kLoadLevelDelaySeconds = 1;

  engine::ComponentHandle<engine::ui::Text> msgTxt, getOneEggTxt, getAllEggsTxt, freeEggBtnTxt,
      freeEggBtnNewTagTxt, diamondsCount1Txt, diamondsCount2Txt;
  engine::ObjectHandle freeEggBtn, separatorPanel, bigAnswersPanel;
  engine::ComponentHandle<engine::ui::Button> freeEggButton;
  int DiamondsCount1 = 0;
  int DiamondsCount2 = 0;
  int Diamonds_Count = 0;
  bool LoadLevelAfterwords = false;
  int LevelToLoad = 0;
  bool _isDisplayLoopRunning = false;
  bool _isFreeEggRunning = false;

  static void describe(engine::ComponentTypeBuilder<Lives_Dialog_Controller>& type);
  void awake() override;
  void start() override;

  void Activate();
  void ActivateThenLoadLevel(int levelNum);
  void Confirm1_Action();
  void Confirm2_Action();
  void FreeEgg_Action();
  void Close_Panel();

  // One pass of the display loop: the message, the prices and whether the offers show.
  void refresh();

 private:
  using Self = engine::ComponentHandle<Lives_Dialog_Controller>;
  void open(bool loadLevelAfterwards, int levelNum);
  void confirm(bool allMissing);
  static engine::Routine displayLoop(Self self);
  static engine::Routine loadLevelLater(Self self, int levelNum);
};
