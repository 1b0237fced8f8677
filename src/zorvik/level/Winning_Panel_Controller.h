#pragma once
// The panel that ends a won level: scores it from the lives lost in it (stars and score),
// unlocks the next level, saves the record, fills the stars one by one and offers home or
// replay, with 50 diamonds for a rewarded video (which then goes home without an interstitial).
#include <string>
#include <vector>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class Winning_Panel_Controller : public Panel_Controller {
  ZK_COMPONENT(Winning_Panel_Controller)

 public:
  static constexpr int kTotalLevels = 50;
  static constexpr double kStarSeconds = 0.5;
  static constexpr double kStepSeconds = 0.5;
  static constexpr double kDotSeconds = 0.5;
  static constexpr int kFreeDiamonds = 50;

  std::vector<engine::ComponentHandle<engine::ui::Image>> filledStars;
  engine::ObjectHandle loadingWindow, scoreWindow, answersPanel, freeDiamondsPanel, gameFinishedMsgPanel;
  engine::ComponentHandle<engine::ui::Button> freeDiamondsBtn;
  float Master_TimeScale = 1;
  bool _isRunning = false;
  bool _isMasterCoroutineRunning = false;
  bool _isLoadingRunning = false;
  bool _isFreeDiamondsIEnumRunning = false;
  engine::ComponentHandle<engine::ui::Text> levelCompletedTxt, loadingTxt, scoreTxt, freeDiamondsBtnTxt,
      newTagTxt;
  bool adswatched = false;

  // The stars and score of a win with `lostLives` lives lost, for level `level`.
  struct Result {
    int stars = 0;
    int score = 0;
  };
  static Result scoreFor(int level, int lostLives, int maxLives);

  static void describe(engine::ComponentTypeBuilder<Winning_Panel_Controller>& type);
  void awake() override;
  void start() override;

  void Activate();
  void CalculateScore();
  void Home_Action();
  void Reload_Action();
  void FreeDiamonds_Action();
  void FB_Share() {}
  void Close_Panel();
  void closeNow() override;
  // The win is being shown: the winning routine runs or the panel is up.
  bool shown() const { return _isMasterCoroutineRunning || isOpen(); }

 private:
  using Self = engine::ComponentHandle<Winning_Panel_Controller>;
  static engine::Routine winning(Self self);
  static engine::Routine loadingDots(Self self);
  static engine::Routine fillStars(Self self, int stars);
  void askForRating();
  engine::RoutineHandle _dots;
};
