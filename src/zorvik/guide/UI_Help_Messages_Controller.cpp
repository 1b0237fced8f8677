/*
 * Shows message slides by fading their canvas groups in routines that wait on one another.
 * PlaySlide jumps to a chosen slide and relies on is_there_a_slide and activeSlideNumber, which
 * FadeSlide updates once a fade has ended. Change_Slides walks the list by nextSlide instead. Both
 * go through FadeSlide, which runs one fade at a time.
 */
#include "zorvik/guide/UI_Help_Messages_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiFade.h"

void UI_Help_Messages_Controller::describe(engine::ComponentTypeBuilder<UI_Help_Messages_Controller>& type) {
  type.field("helpMessages", &UI_Help_Messages_Controller::helpMessages)
      .method("PrepareSlides", &UI_Help_Messages_Controller::PrepareSlides);
}

void UI_Help_Messages_Controller::awake() {
  auto* animations = object().getComponent<UI_Panel_Animations_Controller>();
  if (!animations) animations = &object().addComponent<UI_Panel_Animations_Controller>();
  animationsController = animations;
  _numOfSlides = static_cast<int>(helpMessages.size());
  PrepareSlides();
}

void UI_Help_Messages_Controller::start() { _numOfSlides = static_cast<int>(helpMessages.size()); }

// Valid numbers run from 0 to size - 1, so with seven messages 7 is already refused. An empty
// handle is logged and answered with null in the same way.
engine::SceneObject* UI_Help_Messages_Controller::slide(int number) const {
  if (number < 0 || number >= static_cast<int>(helpMessages.size()) || !helpMessages[number]) {
    engine::log::error("UI_Help_Messages_Controller : \nthere is no message slide {}", number);
    return nullptr;
  }
  return helpMessages[number].get();
}

void UI_Help_Messages_Controller::PrepareSlides() {
  for (const auto& h : helpMessages) {
    if (engine::SceneObject* s = h.get()) {
      UiFade::prepareGroup(*s, 0);
      s->setActive(false);
    }
  }
  nextSlide = 0;
  is_there_a_slide = false;
  activeSlideNumber = -1;
}

engine::Routine UI_Help_Messages_Controller::FadeSlide(int number, bool in, double seconds) {
  // A request made during another fade is dropped, not queued, and whoever awaits it carries on at
  // once.
  if (_isFadingSlide) co_return;
  engine::SceneObject* s = slide(number);
  if (!s) co_return;
  _isFadingSlide = true;
  // The slide may be destroyed while the fade waits, so only this handle, not `s`, may be used
  // after the co_await.
  const engine::ObjectHandle target = s->handle();
  engine::ui::CanvasGroup& group = UiFade::prepareGroup(
      *s,
      s->getComponent<engine::ui::CanvasGroup>() ? s->getComponent<engine::ui::CanvasGroup>()->alpha : 0.0f);
  // Switched on before fading in, so the rising opacity can be seen; when fading out it is
  // switched off only after the fade.
  if (in) s->setActive(true);
  co_await UiFade::fade(engine::ComponentHandle<engine::ui::CanvasGroup>(&group), in ? 1.0f : 0.0f, seconds);
  _isFadingSlide = false;
  if (in) {
    is_there_a_slide = true;
    activeSlideNumber = number;
  } else {
    if (engine::SceneObject* o = target.get()) o->setActive(false);
    is_there_a_slide = false;
  }
}

engine::Routine UI_Help_Messages_Controller::PlaySlide(int _slideNumber) {
  if (_isPlayingSlide) co_return;
  _isPlayingSlide = true;
  // Out and in run one after the other, so replacing a slide takes 0.5 + 0.5 = 1 second.
  if (is_there_a_slide) co_await FadeSlide(activeSlideNumber, false, kSlideFadeSeconds);
  co_await FadeSlide(_slideNumber, true, kSlideFadeSeconds);
  _isPlayingSlide = false;
}

engine::Routine UI_Help_Messages_Controller::Change_Slides(double fadeTime) {
  if (nextSlide > _numOfSlides || _isRunning_2) co_return;
  _isRunning_2 = true;
  // With three slides and a fadeTime of 1, nextSlide 0 only fades slide 0 in over 0.5 seconds, 1
  // fades slide 0 out and then slide 1 in, and 3 fades slide 2 out and shows nothing more.
  if (nextSlide >= 1) co_await FadeSlide(nextSlide - 1, false, fadeTime / 2);
  if (nextSlide == _numOfSlides) {
    _isRunning_2 = false;
    co_return;
  }
  co_await FadeSlide(nextSlide, true, fadeTime / 2);
  nextSlide += 1;
  _isRunning_2 = false;
}
