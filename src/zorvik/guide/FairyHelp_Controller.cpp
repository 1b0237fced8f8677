/*
 * Plays a guided help scene for a level: a fairy flies in, message slides follow one another at
 * the player's taps, and the fairy flies out. RunHelp() holds the sequence and awaits the stages
 * one by one, with the play timer paused around them. The stages and smaller movements have flags
 * of their own that turn away a second start while one is under way. Taps arrive through the
 * shared Tapped flag, which WaitForTap() polls and uses up. The routines carry a handle to the
 * component, because it may be gone after a wait.
 */
#include "zorvik/guide/FairyHelp_Controller.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/economy/ExtrasMenu_Controller.h"
#include "zorvik/guide/GuideMotion.h"
#include "zorvik/guide/UI_Help_Messages_Controller.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"

using engine::Vec2;

// The last name leads to DelayBetweenTapsHalfSecond and not to DelayBetweenTaps, which needs a
// delay as its argument.
void FairyHelp_Controller::describe(engine::ComponentTypeBuilder<FairyHelp_Controller>& type) {
  type.method("ShowFairyIcon", &FairyHelp_Controller::ShowFairyIcon)
      .method("HideFairyIcon", &FairyHelp_Controller::HideFairyIcon)
      .method("helpIconAction", &FairyHelp_Controller::helpIconAction)
      .method("Tap", &FairyHelp_Controller::Tap)
      .method("DelayBetweenTaps", &FairyHelp_Controller::DelayBetweenTapsHalfSecond);
}

void FairyHelp_Controller::awake() {
  if (Game_Manager* manager = Game_Manager::Instance()) manager->Controllers.FairyHelp = this;
  engine::SceneObject* self = &object();
  // A child that is not found leaves its handle empty, and the later steps test for that.
  if (engine::SceneObject* o = Game_Manager::getChildGameObject(self, "fairyUI")) fairyUI = o->handle();
  if (engine::SceneObject* o = Game_Manager::getChildGameObject(self, "background")) background = o->handle();
  if (engine::SceneObject* o = Game_Manager::getChildGameObject(self, "fairyHelpIcon"))
    fairyHelpIcon = o->handle();
  if (engine::SceneObject* o = Game_Manager::getChildGameObject(self, "helpMessages")) {
    helpMessages = o->handle();
    uiHelpCont = o->getComponent<UI_Help_Messages_Controller>();
    if (!uiHelpCont)
      engine::log::error("FairyHelp_Controller : \n\"helpMessages\" has no message controller");
  }
  level_1_msg1Txt = UiTexts::find(self, "level_1_msg1Txt");
  level_1_msg2Txt = UiTexts::find(self, "level_1_msg2Txt");
  level_1_msg3Txt = UiTexts::find(self, "level_1_msg3Txt");
  level_30_msg1Txt = UiTexts::find(self, "level_30_msg1Txt");
  level_30_msg2Txt = UiTexts::find(self, "level_30_msg2Txt");
  // Remembers the icon's place before anything has slid it, as both slides are measured from here.
  // iconRect() depends on fairyHelpIcon, so this has to follow the lookup above.
  if (auto* icon = iconRect().get()) helpIcon_InitialAnchoredPosition = icon->anchoredPosition;
}

void FairyHelp_Controller::start() {
  UiTexts::localize(level_1_msg1Txt, "dKey_msgTxt_fairyHelp_level_1_01", kMessageFontSize);
  UiTexts::localize(level_1_msg2Txt, "dKey_msgTxt_fairyHelp_level_1_02", kMessageFontSize);
  UiTexts::localize(level_1_msg3Txt, "dKey_msgTxt_fairyHelp_level_1_03", kMessageFontSize);
  UiTexts::localize(level_30_msg1Txt, "dKey_msgTxt_fairyHelp_level_30_01", kMessageFontSize);
  UiTexts::localize(level_30_msg2Txt, "dKey_msgTxt_fairyHelp_level_30_02", kMessageFontSize);
}

// Resolved from the object on each call instead of being stored; the handle is empty if the object
// or its transform is missing.
engine::ComponentHandle<engine::ui::RectTransform> FairyHelp_Controller::fairyRect() const {
  engine::SceneObject* o = fairyUI.get();
  return engine::ComponentHandle<engine::ui::RectTransform>(o ? o->getComponent<engine::ui::RectTransform>()
                                                              : nullptr);
}

engine::ComponentHandle<engine::ui::RectTransform> FairyHelp_Controller::iconRect() const {
  engine::SceneObject* o = fairyHelpIcon.get();
  return engine::ComponentHandle<engine::ui::RectTransform>(o ? o->getComponent<engine::ui::RectTransform>()
                                                              : nullptr);
}

void FairyHelp_Controller::ShowFairyIcon() {
  if (engine::SceneObject* icon = fairyHelpIcon.get()) icon->setActive(true);
}

void FairyHelp_Controller::HideFairyIcon() {
  if (engine::SceneObject* icon = fairyHelpIcon.get()) icon->setActive(false);
}

// True only if the background is active together with its parents, not merely switched on itself.
bool FairyHelp_Controller::backgroundShowing() const {
  const engine::SceneObject* b = background.get();
  return b && b->activeInHierarchy();
}

void FairyHelp_Controller::helpIconAction() {
  // A power-up launch holds the fairy back until it is over.
  if (Game_Manager* gm = Game_Manager::existing())
    if (const ExtrasMenu_Controller* menu = gm->Controllers.ExtrasMenu.get();
        menu && menu->_isExtrasControllerRunning)
      return;
  // The icon moves sideways by kIconSlide from its remembered place, and FairyExit() later brings
  // it back along the same line. The slide is a routine of its own, so the help does not wait for
  // it.
  const Vec2 home = helpIcon_InitialAnchoredPosition;
  startRoutine(SlideIcon(Self(this), home, home + Vec2{kIconSlide, 0}));
  const std::string scene = level_names::activeSceneName(world());
  // The level number comes from the name of the active scene; a scene that is no level gives no
  // number and no help.
  const auto n = level_names::levelNumberOf(scene);
  if (!n) {
    engine::log::error("FairyHelp_Controller : \nthe scene \"{}\" is not a level; no help", scene);
    return;
  }
  Activate_Help(*n);
}

// A call during a running help is dropped and not kept for later.
void FairyHelp_Controller::Activate_Help(int levelNumber) {
  if (_isRunning) return;
  startRoutine(RunHelp(Self(this), levelNumber));
}

void FairyHelp_Controller::Tap() { Tapped = true; }

// Counts as a tap and then ignores further calls until the delay is over. With a delay of 0.5,
// calls at 0, 0.2 and 0.6 seconds give two taps.
void FairyHelp_Controller::DelayBetweenTaps(double _delay) {
  if (_delaybetweentapsrunning) return;
  startRoutine(TapDelay(Self(this), _delay));
}

engine::Routine FairyHelp_Controller::TapDelay(Self self, double delay) {
  self->_delaybetweentapsrunning = true;
  self->Tapped = true;
  co_await engine::WaitSeconds{delay};
  if (FairyHelp_Controller* c = self.get()) c->_delaybetweentapsrunning = false;
}

// Stores 1 under a key made of the level number and a fixed suffix, so for level 30 the key begins
// with "30". The flush writes it out at once; a failure is logged and the help goes on.
void FairyHelp_Controller::recordDisplayed(int levelNumber) {
  auto* settings = world().service<engine::SettingsStore>();
  if (!settings) {
    engine::log::warn("FairyHelp_Controller : \nno settings store; the help is not recorded");
    return;
  }
  settings->setInt(std::to_string(levelNumber) + kDisplayedKeySuffix, 1);
  if (!settings->flush()) engine::log::error("FairyHelp_Controller : \nthe settings could not be written");
}

void FairyHelp_Controller::setMoving(bool moving) {
  if (engine::Animator* a = FairyAnimator.get()) a->setBool("Moving", moving);
}

engine::Routine FairyHelp_Controller::RunHelp(Self self, int levelNumber) {
  self->_isRunning = true;
  // Recorded before the first stage, so a help that is broken off halfway still counts as
  // displayed.
  self->recordDisplayed(levelNumber);
  PanelParts::moveToNextToLast(self->object());
  // The pause and the resume below enclose all three stages, so the time spent reading does not
  // count as play time.
  if (Game_Manager* m = Game_Manager::existing()) m->_Timer_Manager.Pause_PlayTimer();
  co_await FairyEnterance(self);
  co_await UIHelp(self, levelNumber);
  co_await FairyExit(self);
  if (Game_Manager* m = Game_Manager::existing()) m->_Timer_Manager.Resume_PlayTimer();
  if (FairyHelp_Controller* c = self.get()) c->_isRunning = false;
}

// Polls the animator once a frame until it has entered or left its "Moving" state. setMoving()
// with the same value has to come first, or nothing makes the state change and the wait goes on.
engine::Routine FairyHelp_Controller::WaitForMoving(Self self, bool moving) {
  // A fairy without its state machine has no states to wait for.
  for (;;) {
    FairyHelp_Controller* c = self.get();
    if (!c) co_return;
    engine::Animator* a = c->FairyAnimator.get();
    if (!a || a->isInState("Moving") == moving) co_return;
    co_await engine::NextFrame{};
  }
}

engine::Routine FairyHelp_Controller::FairyEnterance(Self self) {
  if (self->_isFairyEntering) co_return;
  self->_isFairyEntering = true;
  if (engine::SceneObject* b = self->background.get()) b->setActive(true);
  engine::SceneObject* fairy = self->fairyUI.get();
  // Only this stage is given up when the figure is missing; RunHelp() still goes on to the
  // messages.
  if (!fairy) {
    engine::log::error("FairyHelp_Controller : \nno fairyUI; the fairy cannot fly");
    self->_isFairyEntering = false;
    co_return;
  }
  // Placed at the entry point while still inactive, so the fairy does not flash up where it was
  // last.
  if (auto* r = self->fairyRect().get()) r->anchoredPosition = Vec2{kEntryX, kEntryY};
  fairy->setActive(true);
  // Looked up at each entrance, after the figure has been activated, and used by the later stages
  // through the stored handle.
  self->FairyAnimator = fairy->getComponentInChildren<engine::Animator>();
  if (!self->FairyAnimator) engine::log::warn("FairyHelp_Controller : \nthe fairy has no animation states");
  self->setMoving(true);
  co_await WaitForMoving(self, true);
  co_await engine::WaitSeconds{kMovingSettleSeconds};
  // A copy of the handle, so the second tilt after the flight does not have to go through the
  // component.
  const engine::ObjectHandle figure = self->fairyUI;
  co_await GuideMotion::tilt(figure, -kTiltDegrees, 0);
  // The legs are awaited in turn, so each flight starts where the one before it ended.
  for (const Leg& leg : kEntrance)
    co_await GuideMotion::fly(self->fairyRect(), Vec2{leg.x, leg.y}, leg.seconds);
  co_await GuideMotion::tilt(figure, kTiltDegrees, 0.5);
  if (FairyHelp_Controller* c = self.get()) c->setMoving(false);
  co_await WaitForMoving(self, false);
  co_await ZoomFairy(self, true);
  if (FairyHelp_Controller* c = self.get()) c->_isFairyEntering = false;
}

// Zooming out uses the reciprocal of the zoom-in factor, so the two multiply to one: a factor of 2
// would be followed by 0.5. The trigger goes to the animator first, and the scaling starts after a
// set wait.
engine::Routine FairyHelp_Controller::ZoomFairy(Self self, bool in) {
  if (self->_isZoomingFairy) co_return;
  self->_isZoomingFairy = true;
  if (engine::Animator* a = self->FairyAnimator.get()) a->setTrigger("Scaling");
  co_await engine::WaitSeconds{kZoomWaitSeconds};
  if (!self) co_return;
  co_await GuideMotion::scale(self->fairyUI, in ? kZoomFactor : 1.0f / kZoomFactor, kZoomSeconds);
  co_await engine::WaitSeconds{1};
  if (FairyHelp_Controller* c = self.get()) c->_isZoomingFairy = false;
}

// Uses up the tap it finds, so one tap moves on by one slide. Tapped is not cleared at the start:
// a tap made while the slide was still playing ends the wait at once.
engine::Routine FairyHelp_Controller::WaitForTap(Self self) {
  if (self->_isWaitingForTap) co_return;
  self->_isWaitingForTap = true;
  for (;;) {
    FairyHelp_Controller* c = self.get();
    if (!c) co_return;
    if (c->Tapped) {
      c->Tapped = false;
      c->_isWaitingForTap = false;
      co_return;
    }
    co_await engine::NextFrame{};
  }
}

// Level 1 plays slides 0, 1 and 2 and level 30 plays 10 and 11, each followed by a tap. For other
// levels the list is empty, and the message panel opens and closes again without waiting for a
// tap.
engine::Routine FairyHelp_Controller::UIHelp(Self self, int levelNumber) {
  if (self->_isUIHelpRunning) co_return;
  self->_isUIHelpRunning = true;
  UI_Help_Messages_Controller* messages = self->uiHelpCont.get();
  // The slides are prepared before their parent object becomes active.
  if (messages) messages->PrepareSlides();
  if (engine::SceneObject* h = self->helpMessages.get()) h->setActive(true);
  if (messages && messages->animationsController)
    messages->animationsController->LoadPanel(UI_Panel_Animations_Controller::AddToActiveDialogs::Disabled,
                                              false, false);
  // The slides each level's help shows, one tap apiece.
  const std::vector<int> slides = levelNumber == 1    ? std::vector<int>{0, 1, 2}
                                  : levelNumber == 30 ? std::vector<int>{10, 11}
                                                      : std::vector<int>{};
  for (int s : slides) {
    // The message controller is fetched again for each slide, because waiting for a tap can take
    // any length of time.
    if (UI_Help_Messages_Controller* m = self->uiHelpCont.get()) co_await m->PlaySlide(s);
    co_await WaitForTap(self);
  }
  if (!self) co_return;
  if (UI_Help_Messages_Controller* m = self->uiHelpCont.get(); m && m->animationsController)
    m->animationsController->UnLoadPanel(UI_Panel_Animations_Controller::RemoveFromActiveDialogs::Disabled,
                                         false);
  // Gives the unloading panel a second before its object is switched off.
  co_await engine::WaitSeconds{1};
  FairyHelp_Controller* c = self.get();
  if (!c) co_return;
  if (engine::SceneObject* h = c->helpMessages.get()) h->setActive(false);
  c->_isUIHelpRunning = false;
}

// Mirrors the entrance: zoom back, switch to the moving state, then fly the exit legs. The figure
// and the background are switched off only after the last leg.
engine::Routine FairyHelp_Controller::FairyExit(Self self) {
  if (self->_isFairyExiting) co_return;
  self->_isFairyExiting = true;
  co_await ZoomFairy(self, false);
  if (!self) co_return;
  self->setMoving(true);
  co_await WaitForMoving(self, true);
  co_await engine::WaitSeconds{kMovingSettleSeconds};
  if (!self) co_return;
  const engine::ObjectHandle figure = self->fairyUI;
  co_await GuideMotion::tilt(figure, -kTiltDegrees, 0.5);
  for (const Leg& leg : kExit) co_await GuideMotion::fly(self->fairyRect(), Vec2{leg.x, leg.y}, leg.seconds);
  co_await GuideMotion::tilt(figure, kTiltDegrees, 0);
  FairyHelp_Controller* c = self.get();
  if (!c) co_return;
  c->setMoving(false);
  if (engine::SceneObject* f = c->fairyUI.get()) f->setActive(false);
  if (engine::SceneObject* b = c->background.get()) b->setActive(false);
  const Vec2 home = c->helpIcon_InitialAnchoredPosition;
  // The icon returns from its shifted place only if it is still active. Its slide is started and
  // not awaited, so the play timer can resume while the icon is still moving.
  if (engine::SceneObject* icon = c->fairyHelpIcon.get(); icon && icon->activeInHierarchy())
    c->startRoutine(SlideIcon(self, home + Vec2{kIconSlide, 0}, home));
  c->_isFairyExiting = false;
}

// A slide asked for while another is running is dropped. The icon is first set to the starting
// point, so the movement does not depend on where it was left.
engine::Routine FairyHelp_Controller::SlideIcon(Self self, Vec2 from, Vec2 to) {
  if (self->_isTranslatingRec) co_return;
  self->_isTranslatingRec = true;
  if (auto* r = self->iconRect().get()) r->anchoredPosition = from;
  co_await GuideMotion::slide(self->iconRect(), to, kIconSlideSeconds);
  if (FairyHelp_Controller* c = self.get()) c->_isTranslatingRec = false;
}
