#pragma once
// The row of lives on the HUD and everything that changes the stock: losing a life, the
// lives that come back one per recovery period (also while the game is closed: the record
// keeps when the period started), the two countdowns that slide into view while lives are
// missing, and the two purchases of lives for diamonds.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "zorvik/economy/LivesArithmetic.h"

namespace engine::ui {
class CanvasGroup;
class Slider;
class Text;
}  // namespace engine::ui
class Game_Manager;

class LivesPanel_Controller : public engine::Component {
  ZK_COMPONENT(LivesPanel_Controller)

 public:
  static constexpr double kFadeSeconds = 1;
  static constexpr double kSlideSeconds = 0.5;

  std::vector<engine::ObjectHandle> Lives;  // one icon per life, in order
  engine::ObjectHandle _content;
  engine::ObjectHandle bigTimer;
  engine::ObjectHandle smallTimer;
  engine::ComponentHandle<engine::ui::Slider> BigTimer_Slider;
  engine::ComponentHandle<engine::ui::Text> BigTimer_Text;
  engine::ComponentHandle<engine::ui::Slider> SmallTimer_Slider;
  engine::ComponentHandle<engine::ui::Text> SmallTimer_Text;
  float _BigTimer_YShift = 25;
  float _SmallTimer_YShift = 50;
  bool _isSlidedOut = false;
  bool _isSlideTimersRunning = false;
  bool _isRunning3 = false;
  bool _isLoseLifeRunning = false;
  bool _isAddLivesRunning = false;
  int Available_Lives = 0;
  std::vector<engine::ComponentHandle<engine::ui::CanvasGroup>> _canvasGroups;
  int _totalRecoveryTimeSpan = 0;
  int lostLives_inCurrentLevel = 0;

  static void describe(engine::ComponentTypeBuilder<LivesPanel_Controller>& type);
  void awake() override;
  void start() override;

  void Lose_Life();
  void AddLives();
  void BuyNextLife();
  void BuyRemainingLives();
  void Shift_RecoveryStartDateTime(const std::string& _option);
  void UpdateScreen();
  static int Remaining_Lives();
  void Confirm_Action();
  void FadeInLatestLife();
  void Hide();
  void UnHide();
  void Slide_Timers(const std::string& _direction);
  void StartTimers();

  // What buying lives for diamonds came to.
  struct Purchase {
    enum class Result { Bought, NothingToBuy, TooFewDiamonds } result = Result::NothingToBuy;
    int price = 0;
    int shortfall = 0;  // diamonds missing for TooFewDiamonds
  };
  // The prices the lives dialog and the game-over panel show and charge now.
  static LivesArithmetic::Prices currentPrices();
  // Charges the price of the next life (or of all missing lives) and adds them, saving the
  // record. Nothing is charged when nothing is recovering or the diamonds do not suffice.
  Purchase buyLives(bool allMissing);
  // Moves the start so the next life is due, then applies recovery (the free life).
  void grantNextLife();
  // The recovery pass: a copy of the record through the recovery arithmetic, loaded back
  // and saved locally.
  static void applyRecoveryAndSave(Game_Manager& manager);
  // The countdown texts for R seconds of waiting ("2h 14m 59s" and "5m 30s").
  static std::string bigTimerText(int R);
  static std::string smallTimerText(int R, std::int64_t P);

 private:
  using Self = engine::ComponentHandle<LivesPanel_Controller>;
  static engine::Routine fade(Self self, std::size_t icon, bool in, double seconds);
  static engine::Routine slideTimers(Self self, bool out);
  static engine::Routine countdown(Self self);
  void showCountdownValues(int R);
  void moveTimerBy(const engine::ObjectHandle& timer, float designShift);
  engine::ui::CanvasGroup* groupOf(std::size_t icon);
  int iconCount() const { return static_cast<int>(Lives.size()); }
};
