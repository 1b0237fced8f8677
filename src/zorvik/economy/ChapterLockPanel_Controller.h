#pragma once
// The chapter-unlock dialog. A chapter after the first opens when the last level of the
// current chapter has been completed and its waiting time, counted from that first
// completion on the UTC clock, has passed; the rest of the wait can be bought with
// diamonds, one per ChapterUnlock_CalculationReferenceValue seconds left.
//   display 0: play the available levels first
//   display 1: the countdown and the early-unlock price
//   display 2: the chapter is available, free of charge
#include <cstdint>
#include <vector>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}

class ChapterLockPanel_Controller : public Panel_Controller {
  ZK_COMPONENT(ChapterLockPanel_Controller)

 public:
  using TextHandle = engine::ComponentHandle<engine::ui::Text>;

  int chapterNumber = 0;
  std::vector<engine::ObjectHandle> Displays;
  TextHandle daysTxt, hoursTxt, minutesTxt, secondsTxt;
  float diamondsCount = 0;
  TextHandle diamondsCountTxt, titleTxt, display1msgTxt, display2msgTxt, display2msg2Txt, display3msgTxt,
      okBtnTxt, unlockBtnTxt;
  bool _isTimerRunning = false;

  static void describe(engine::ComponentTypeBuilder<ChapterLockPanel_Controller>& type);
  void awake() override;
  void start() override;

  void Activate(int _chapterNum);
  void PaidUnlock_Action();
  void Close_Panel();
  // Seconds left before the next chapter opens by waiting (never negative).
  std::int64_t GetRemainingTimeToUnlock() const;
  void Unlock(float _diamondsCount);

  // The display the dialog shows (0, 1, 2), or -1 while closed.
  int display() const { return _display; }
  // The last level of the current chapter: its first completion starts the wait.
  static int lastLevelOfChapter(int chapter);

 private:
  static engine::Routine countdown(engine::ComponentHandle<ChapterLockPanel_Controller> self);
  void showCountdown(std::int64_t seconds);
  void showDisplay(int index);

  int _display = -1;
  engine::RoutineHandle _countdown;
};
