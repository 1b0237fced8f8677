/*
 * Runs one timed sequence on a canvas group: wait, fade to 1, hold, fade to 0, destroy the object.
 * start() prepares the group and launches run(), which awaits the stages in turn and looks its
 * component up again after each one, because the object may be gone by then.
 */
#include "zorvik/ui/Fade_In_Out_UI_Object.h"

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "zorvik/ui/UiFade.h"

void Fade_In_Out_UI_Object::describe(engine::ComponentTypeBuilder<Fade_In_Out_UI_Object>& type) {
  type.field("FadeInDuration", &Fade_In_Out_UI_Object::FadeInDuration)
      .field("StillTime", &Fade_In_Out_UI_Object::StillTime)
      .field("FadeOutDuration", &Fade_In_Out_UI_Object::FadeOutDuration)
      .field("StartDelay", &Fade_In_Out_UI_Object::StartDelay);
}

void Fade_In_Out_UI_Object::start() {
  // The group has to be prepared before the routine starts, since run() passes this handle to both
  // fades.
  _CanvasGroup = &UiFade::prepareGroup(object(), 0);
  if (_isRunning) return;
  startRoutine(run(engine::ComponentHandle<Fade_In_Out_UI_Object>(this)));
}

engine::Routine Fade_In_Out_UI_Object::run(engine::ComponentHandle<Fade_In_Out_UI_Object> self) {
  Fade_In_Out_UI_Object* c = self.get();
  if (!c) co_return;
  c->_isRunning = true;
  if (c->StartDelay > 0) co_await engine::WaitSeconds{c->StartDelay};
  if (!(c = self.get())) co_return;
  co_await UiFade::fade(c->_CanvasGroup, 1, c->FadeInDuration);
  if (!(c = self.get())) co_return;
  co_await engine::WaitSeconds{c->StillTime};
  if (!(c = self.get())) co_return;
  co_await UiFade::fade(c->_CanvasGroup, 0, c->FadeOutDuration);
  if (!(c = self.get())) co_return;
  c->world().destroy(c->object());
  c->_isRunning = false;
}
