/*
 * Runs a row of slides through a single counter, nextSlide, which is both the index of the slide
 * to show next and the 1-based number of the one shown last. The slides start hidden, and each
 * Change_Slides call moves one step: fade out, switch off, switch on, fade in, count up. The texts
 * are found in awake and given their localized content in start, so awake has to run first.
 */
#include "zorvik/camera/UI_Slides_Controller.h"

#include <fmt/format.h>

#include "engine/object/SceneObject.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/ui/UiFade.h"
#include "zorvik/ui/UiTexts.h"

void UI_Slides_Controller::describe(engine::ComponentTypeBuilder<UI_Slides_Controller>& type) {
  type.field("Introduction_Slides", &UI_Slides_Controller::Introduction_Slides);
}

void UI_Slides_Controller::awake() {
  _numOfSlides = static_cast<int>(Introduction_Slides.size());
  for (const auto& s : Introduction_Slides) {
    if (engine::SceneObject* o = s.get()) {
      UiFade::prepareGroup(*o, 0);
      o->setActive(false);
    }
  }
  nextSlide = 0;
  intro_slide_txt.clear();
  // An entry is added for each number, so start can index the whole range; it checks the handle
  // before changing the alignment.
  for (int i = 1; i <= kSlideCount; ++i)
    intro_slide_txt.push_back(UiTexts::find(&object(), fmt::format("intro_slide_{:02}_txt", i).c_str()));
}

void UI_Slides_Controller::start() {
  Game_Manager* manager = Game_Manager::existing();
  const bool arabic =
      manager && manager->LocalizationManager && manager->LocalizationManager->GetMasterLang() == "Arabic";
  for (int i = 0; i < kSlideCount; ++i) {
    UiTexts::localize(intro_slide_txt[i], fmt::format("dKey_msgTxt_intro_slide_{:02}", i + 1), kFontSize);
    if (arabic)
      if (engine::ui::Text* t = intro_slide_txt[i].get()) t->alignment = engine::ui::Alignment::MiddleRight;
  }
}

engine::SceneObject* UI_Slides_Controller::slide(int index) const {
  if (index < 0 || index >= static_cast<int>(Introduction_Slides.size())) return nullptr;
  return Introduction_Slides[index].get();
}

// A slide stays active until its fade-out has ended, so it still counts as shown while it fades.
int UI_Slides_Controller::shownSlide() const {
  for (int i = 0; i < static_cast<int>(Introduction_Slides.size()); ++i)
    if (const engine::SceneObject* o = slide(i); o && o->activeInHierarchy()) return i + 1;
  return 0;
}

engine::Routine UI_Slides_Controller::Change_Slides(double fadeTime) {
  // The component can be destroyed while a fade is awaited. After each wait the routine goes
  // through this handle again instead of touching members through this.
  const engine::ComponentHandle<UI_Slides_Controller> self(this);
  if (nextSlide > _numOfSlides) {
    _isRunning_2 = false;
    co_return;
  }
  // A call made during a running change is dropped, not queued; otherwise two routines would
  // advance nextSlide.
  if (_isRunning_2) co_return;
  _isRunning_2 = true;
  if (nextSlide >= 1) {
    if (engine::SceneObject* last = slide(nextSlide - 1)) {
      const engine::ObjectHandle lastHandle = last->handle();
      auto& group = UiFade::prepareGroup(*last, last->getComponent<engine::ui::CanvasGroup>()->alpha);
      co_await UiFade::fade(&group, 0, fadeTime / 2);
      if (engine::SceneObject* o = lastHandle.get()) o->setActive(false);
    }
  }
  UI_Slides_Controller* c = self.get();
  if (!c) co_return;
  // With 17 slides and nextSlide at 17, slide 17 (index 16) has just been hidden and there is none
  // to follow. The counter stays at 17.
  if (c->nextSlide == c->_numOfSlides) {
    c->_isRunning_2 = false;
    co_return;
  }
  if (engine::SceneObject* next = c->slide(c->nextSlide)) {
    next->setActive(true);
    auto& group = UiFade::prepareGroup(*next, next->getComponent<engine::ui::CanvasGroup>()->alpha);
    co_await UiFade::fade(&group, 1, fadeTime / 2);
  }
  if (!(c = self.get())) co_return;
  c->nextSlide += 1;
  c->_isRunning_2 = false;
}
