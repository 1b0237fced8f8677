/*
 * Runs the start-up guide, a panel that fades in, shows its slides one at a time and fades out.
 * Activate fills the texts, hides the slides and starts Fade_Guide, which starts Change_Slides for
 * the first slide. Each Next_Action runs Change_Slides again, and the call after the last slide
 * leads to Deactivate. nextSlide is the index of the slide to show next, while _isRunning and
 * _isRunning_2 each keep a second run of their own coroutine out.
 */
#include "zorvik/guide/StartupGuide_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/guide/GameServiceReports.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiFade.h"
#include "zorvik/ui/UiTexts.h"

void StartupGuide_Controller::describe(engine::ComponentTypeBuilder<StartupGuide_Controller>& type) {
  type.field("slides", &StartupGuide_Controller::slides)
      .method("Activate", &StartupGuide_Controller::Activate)
      .method("Next_Action", &StartupGuide_Controller::Next_Action)
      .method("Deactivate", &StartupGuide_Controller::Deactivate)
      .method("SignIn", &StartupGuide_Controller::SignIn);
}

void StartupGuide_Controller::awake() {
  if (Game_Manager* manager = Game_Manager::Instance()) manager->Controllers.StartupGuide = this;
  engine::SceneObject* self = &object();
  if (engine::SceneObject* c = Game_Manager::getChildGameObject(self, "Content")) {
    _content = c->handle();
    _canvasGroup = &UiFade::prepareGroup(*c, 0);
    _canvasGroup->interactable = true;
  }
  slide1_msg1Txt = UiTexts::find(self, "slide1_msg1Txt");
  slide1_msg2Txt = UiTexts::find(self, "slide1_msg2Txt");
  slide1_msg3Txt = UiTexts::find(self, "slide1_msg3Txt");
  slide2_msg1Txt = UiTexts::find(self, "slide2_msg1Txt");
  slide2_msg2Txt = UiTexts::find(self, "slide2_msg2Txt");
  slide2_msg3Txt = UiTexts::find(self, "slide2_msg3Txt");
  slide3_msg1Txt = UiTexts::find(self, "slide3_msg1Txt");
  slide3_msg2Txt = UiTexts::find(self, "slide3_msg2Txt");
  slide4_msg1Txt = UiTexts::find(self, "slide4_msg1Txt");
  slide4_msg3Txt = UiTexts::find(self, "slide4_msg3Txt");
  slide5_msg1Txt = UiTexts::find(self, "slide5_msg1Txt");
  slide6_msg1Txt = UiTexts::find(self, "slide6_msg1Txt");
  slide7_msg1Txt = UiTexts::find(self, "slide7_msg1Txt");
}

void StartupGuide_Controller::start() {
  // Counted once, and needed before the first Change_Slides, which compares nextSlide with it to
  // find the end.
  _numOfSlides = static_cast<int>(slides.size());
  nextSlide = 0;
}

void StartupGuide_Controller::onDisable() { _isActive = false; }

// Gives nullptr both for an index out of range and for a slide whose object is gone, so callers
// need a single test.
engine::SceneObject* StartupGuide_Controller::slide(int index) const {
  if (index < 0 || index >= static_cast<int>(slides.size())) return nullptr;
  return slides[index].get();
}

void StartupGuide_Controller::fillTexts() {
  UiTexts::localize(slide1_msg1Txt, "dKey_msgTxt_welcome", kTextSize);
  // A player without a name gets an empty line. The name is read on each Activate, so it is the
  // current one.
  const std::string name = Data_Vault::playerData.playerName.value_or("");
  UiTexts::fixed(slide1_msg2Txt, name, kNameSize);
  UiTexts::localize(slide1_msg3Txt, "dKey_msgTxt_thisGuideWillHelpYouPlayZorvik", kTextSize);
  UiTexts::localize(slide2_msg1Txt, "dKey_msgTxt_thisPanelShowsAvailablePlayEggs", kTextSize);
  UiTexts::localize(slide2_msg2Txt, "dKey_msgTxt_youHave12EggsAvailable", kTextSize);
  UiTexts::localize(slide2_msg3Txt, "dKey_msgTxt_lostEggWillBeRecoveredOnceEvery15Minutes", kTextSize);
  UiTexts::localize(slide3_msg1Txt, "dKey_msgTxt_thisPanelShowsAvailableDiamonds", kTextSize);
  UiTexts::localize(slide3_msg2Txt, "dKey_msgTxt_useDiamondsToBuyItemsLikeEggsExtrasAndPackages", kTextSize);
  UiTexts::localize(slide4_msg1Txt, "dKey_msgTxt_thisButtonOpensTheStore", kTextSize);
  UiTexts::localize(slide4_msg3Txt, "dKey_msgTxt_buyItemsPackagesUsingDiamonds", kTextSize);
  UiTexts::localize(slide5_msg1Txt, "dKey_msgTxt_totalScoreAndStarsWillBeDisplayedHere", kTextSize);
  UiTexts::localize(slide6_msg1Txt, "dKey_msgTxt_selectLevelButton", kTextSize);
  UiTexts::localize(slide7_msg1Txt, "dKey_msgTxt_fairyHelp_level_1_03", kTextSize);
}

void StartupGuide_Controller::Activate() {
  fillTexts();
  if (auto* g = _canvasGroup.get()) g->alpha = 0;
  for (const auto& s : slides) {
    if (engine::SceneObject* o = s.get()) {
      // Change_Slides later reads each slide's CanvasGroup without a null check, so every slide
      // has to be given its group here first.
      UiFade::prepareGroup(*o, 0).interactable = true;
      o->setActive(false);
    }
  }
  engine::SceneObject* content = _content.get();
  if (!content) {
    engine::log::error("StartupGuide : \nno \"Content\"; the guide cannot show");
    return;
  }
  // The content is switched on while its alpha is 0, so it appears only through the fade.
  content->setActive(true);
  PanelParts::moveToNextToLast(object());
  startRoutine(Fade_Guide(Self(this), true));
  _isActive = true;
}

// A tap that comes while slides are still changing is dropped by the _isRunning_2 check, not
// queued.
void StartupGuide_Controller::Next_Action() { startRoutine(Change_Slides(Self(this))); }

// _isActive turns false at once, while the content stays on screen until the fade-out has
// finished.
void StartupGuide_Controller::Deactivate() {
  if (Game_Manager* manager = Game_Manager::existing()) manager->bringupStartupGuideFlag = false;
  startRoutine(Fade_Guide(Self(this), false));
  _isActive = false;
  if (GameServiceReports* reports = GameServiceReports::of(world(), "the guide's achievement"))
    reports->UnlockAchievement(kAchievementId);
}

void StartupGuide_Controller::SignIn() { engine::log::info("StartupGuide : \nSigning-In..."); }

engine::Routine StartupGuide_Controller::Fade_Guide(Self self, bool in) {
  // A fade requested while another is under way is dropped.
  if (self->_isRunning) co_return;
  self->_isRunning = true;
  co_await UiFade::fade(self->_canvasGroup, in ? 1.0f : 0.0f, kGuideFadeSeconds);
  StartupGuide_Controller* c = self.get();
  if (!c) co_return;
  if (in) {
    // The first slide waits until the panel has faded in. It is started as a routine of its own,
    // not awaited, so _isRunning is released without waiting for the slide.
    c->startRoutine(Change_Slides(self));
  } else {
    // Switched off only after the fade, or the panel would vanish at once.
    if (engine::SceneObject* content = c->_content.get()) content->setActive(false);
    c->_isActive = false;
  }
  c->_isRunning = false;
}

// With three slides, the first call finds nextSlide 0, has nothing to fade out and shows slide 0.
// The next two calls swap in slides 1 and 2, leaving nextSlide at 3. The fourth fades out slide 2
// and closes the guide.
engine::Routine StartupGuide_Controller::Change_Slides(Self self) {
  StartupGuide_Controller* c = self.get();
  // nextSlide equal to the count is let through, because that is the closing step.
  if (c->nextSlide > c->_numOfSlides || c->_isRunning_2) co_return;
  c->_isRunning_2 = true;
  if (c->nextSlide >= 1) {
    if (engine::SceneObject* last = c->slide(c->nextSlide - 1)) {
      // The fade spans many frames in which the slide may be destroyed, so the raw pointer is not
      // used after it; the handle is resolved anew.
      const engine::ObjectHandle lastHandle = last->handle();
      co_await UiFade::fade(
          &UiFade::prepareGroup(*last, last->getComponent<engine::ui::CanvasGroup>()->alpha), 0,
          kSlideFadeSeconds);
      if (engine::SceneObject* o = lastHandle.get()) {
        o->getComponent<engine::ui::CanvasGroup>()->alpha = 0;
        o->setActive(false);
      }
    }
  }
  if (!(c = self.get())) co_return;
  if (c->nextSlide == c->_numOfSlides) {
    c->Deactivate();
    c->_isRunning_2 = false;
    co_return;
  }
  if (engine::SceneObject* next = c->slide(c->nextSlide)) {
    next->setActive(true);
    // The slide's present alpha is passed in, so the fade-in carries on from the value it already
    // has.
    auto& group = UiFade::prepareGroup(*next, next->getComponent<engine::ui::CanvasGroup>()->alpha);
    group.interactable = true;
    co_await UiFade::fade(&group, 1, kSlideFadeSeconds);
  }
  if (!(c = self.get())) co_return;
  // Advanced only once the slide is fully shown, so taps during the change cannot skip a slide.
  c->nextSlide += 1;
  c->_isRunning_2 = false;
}
