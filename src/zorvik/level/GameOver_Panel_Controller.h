#pragma once
// The panel of a lost level, in two forms: time ran out (replay or home), or the last life
// went (the waiting for lives sold for diamonds, with the prices kept up to date each
// second), with a rewarded video for 15 more seconds or a free life. The level behind keeps
// its state, so a life bought or given, or more time, lets it go on.
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class GameOver_Panel_Controller : public Panel_Controller {
  ZK_COMPONENT(GameOver_Panel_Controller)

 public:
  enum class Mode { None, NoMoreTime, NoMoreLives };

  engine::ObjectHandle bigAnswersPanel, homeBtn, reloadBtn, btnA, btnB, freeEggBtn, freeTimeBtn,
      separatorPanel;
  engine::ComponentHandle<engine::ui::Text> diamondsCount1Txt, diamondsCount2Txt, freeTimeBtnTxt, msgTxt,
      freeEggBtnTxt, freeTimeBtnNewTagTxt, freeEggBtnNewTagTxt, getOneEggTxt, getAllEggsTxt;
  engine::ComponentHandle<engine::ui::Button> freeEggsButton, freeTimeButton;
  float Master_TimeScale = 1;
  int DiamondsCount1 = 0;
  int DiamondsCount2 = 0;
  int Diamonds_Count = 0;
  bool _isNoMoreLivesIEnumRunning = false;
  bool freeTimeConsumed = false;
  bool _isFreeEggs_IEnum_Running = false;
  bool _isFreeTime_IEnum_Running = false;

  static void describe(engine::ComponentTypeBuilder<GameOver_Panel_Controller>& type);
  void awake() override;
  void start() override;
  void onDisable() override;

  void Activate_NoMoreTime();
  void Activate_NoMoreLives();
  void Reload_Action();
  void Home_Action();
  void Close_Action() { Home_Action(); }
  void Confirm1_Action();
  void Confirm2_Action();
  void FreeEgg_Action();
  void FreeTime_Action();
  void Close_Panel();
  void closeNow() override {
    Panel_Controller::closeNow();
    _isNoMoreLivesIEnumRunning = false;
    _isFreeEggs_IEnum_Running = _isFreeTime_IEnum_Running = false;
    _mode = Mode::None;
  }

  Mode mode() const { return _mode; }
  // One pass of the offers loop.
  void refreshOffers();

 private:
  using Self = engine::ComponentHandle<GameOver_Panel_Controller>;
  bool blocked() const;
  void confirm(bool allMissing);
  void freeOffer(bool time);
  static engine::Routine offersLoop(Self self);
  Mode _mode = Mode::None;
};
