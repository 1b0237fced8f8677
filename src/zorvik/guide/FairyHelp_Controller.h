#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class Animator;
namespace ui {
class Text;
class RectTransform;
}  // namespace ui
}  // namespace engine
class UI_Help_Messages_Controller;

// The hint fairy of a level: its icon at the edge of the interface starts a run that dims
// the screen, flies the fairy in, shows the level's messages one tap at a time and flies
// it out again. The level countdown stands still for the whole run; a run may be
// repeated as often as the player likes.
class FairyHelp_Controller : public engine::Component {
  ZK_COMPONENT(FairyHelp_Controller)

 public:
  // The settings key that records the help was seen: the level number, then this.
  static constexpr const char* kDisplayedKeySuffix = "_FiaryHelpDisplayed";
  static constexpr float kIconSlide = 80;
  static constexpr double kIconSlideSeconds = 0.5;
  static constexpr double kMovingSettleSeconds = 2.0 / 3.0;
  static constexpr float kTiltDegrees = 10;
  static constexpr double kZoomWaitSeconds = 3;
  static constexpr double kZoomSeconds = 0.5;
  static constexpr float kZoomFactor = 3;
  static constexpr int kMessageFontSize = 30;

  // One leg of a flight: the anchored point it ends at and its length in seconds.
  struct Leg {
    float x, y;
    double seconds;
  };
  static constexpr float kEntryX = -130, kEntryY = 485;
  static constexpr Leg kEntrance[] = {{200, 465, 1}, {100, 365, 0.75}, {150, 265, 0.75}, {0, 150, 1}};
  static constexpr Leg kExit[] = {{200, 200, 1.25}, {350, 50, 1}, {500, 100, 1}};

  bool _isRunning = false;
  bool _isFairyEntering = false;
  bool _isFairyExiting = false;
  bool _isUIHelpRunning = false;
  bool _isTranslating = false;
  bool _isZoomingFairy = false;
  bool _isTranslatingRec = false;
  bool _isWaitingForTap = false;
  bool _isRotatingRect = false;
  bool _delaybetweentapsrunning = false;
  bool Tapped = false;
  engine::ComponentHandle<engine::Animator> FairyAnimator;
  engine::Vec2 helpIcon_InitialAnchoredPosition{0, 0};
  engine::ObjectHandle fairyUI;
  engine::ObjectHandle background;
  engine::ComponentHandle<UI_Help_Messages_Controller> uiHelpCont;
  engine::ObjectHandle fairyHelpIcon;
  engine::ObjectHandle helpMessages;
  engine::ComponentHandle<engine::ui::Text> level_1_msg1Txt;
  engine::ComponentHandle<engine::ui::Text> level_1_msg2Txt;
  engine::ComponentHandle<engine::ui::Text> level_1_msg3Txt;
  engine::ComponentHandle<engine::ui::Text> level_30_msg1Txt;
  engine::ComponentHandle<engine::ui::Text> level_30_msg2Txt;

  static void describe(engine::ComponentTypeBuilder<FairyHelp_Controller>& type);
  void awake() override;
  void start() override;

  void ShowFairyIcon();
  void HideFairyIcon();
  // The icon's button: the help of the level being played.
  void helpIconAction();
  void Activate_Help(int levelNumber);
  void Tap();
  void DelayBetweenTaps(double _delay);
  void DelayBetweenTapsHalfSecond() { DelayBetweenTaps(0.5); }

  // The dimming layer is up: a run is going (the back key, the pause on focus loss and
  // the level countdown hold back meanwhile).
  bool backgroundShowing() const;
  bool isRunning() const { return _isRunning; }

 private:
  using Self = engine::ComponentHandle<FairyHelp_Controller>;
  static engine::Routine RunHelp(Self self, int levelNumber);
  static engine::Routine FairyEnterance(Self self);
  static engine::Routine FairyExit(Self self);
  static engine::Routine UIHelp(Self self, int levelNumber);
  static engine::Routine ZoomFairy(Self self, bool in);
  static engine::Routine WaitForTap(Self self);
  static engine::Routine WaitForMoving(Self self, bool moving);
  static engine::Routine SlideIcon(Self self, engine::Vec2 from, engine::Vec2 to);
  static engine::Routine TapDelay(Self self, double delay);

  engine::ComponentHandle<engine::ui::RectTransform> fairyRect() const;
  engine::ComponentHandle<engine::ui::RectTransform> iconRect() const;
  void setMoving(bool moving);
  void recordDisplayed(int levelNumber);
};
