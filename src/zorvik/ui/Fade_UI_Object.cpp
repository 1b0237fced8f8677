/*
 * Runs a single fade on a canvas group. start() prepares the group for the chosen direction and
 * launches run(), which waits out the delay and then awaits the fade.
 */
#include "zorvik/ui/Fade_UI_Object.h"

#include "engine/object/SceneObject.h"
#include "zorvik/ui/UiFade.h"

void Fade_UI_Object::describe(engine::ComponentTypeBuilder<Fade_UI_Object>& type) {
  type.enumField("FadeDirection", &Fade_UI_Object::FadeDirection, {{"In", Type::In}, {"Out", Type::Out}})
      .field("FadeTime", &Fade_UI_Object::FadeTime)
      .field("StartDelay", &Fade_UI_Object::StartDelay);
}

void Fade_UI_Object::start() {
  // The starting value is the opposite of the target in run(): Out goes from 1 to 0, In from 0 to
  // 1. The two choices must change together.
  _CanvasGroup = &UiFade::prepareGroup(object(), FadeDirection == Type::Out ? 1.0f : 0.0f);
  if (_isRunning) return;
  startRoutine(run(engine::ComponentHandle<Fade_UI_Object>(this)));
}

engine::Routine Fade_UI_Object::run(engine::ComponentHandle<Fade_UI_Object> self) {
  Fade_UI_Object* c = self.get();
  if (!c) co_return;
  c->_isRunning = true;
  if (c->StartDelay > 0) co_await engine::WaitSeconds{c->StartDelay};
  if (!(c = self.get())) co_return;
  co_await UiFade::fade(c->_CanvasGroup, c->FadeDirection == Type::Out ? 0.0f : 1.0f, c->FadeTime);
  if ((c = self.get())) c->_isRunning = false;
}
