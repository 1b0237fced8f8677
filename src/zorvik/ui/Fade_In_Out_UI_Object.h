#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"

// Fades its object in, holds it, fades it out and destroys it (a toast). Game time: the
// fade stands still while the time scale is 0.
class Fade_In_Out_UI_Object : public engine::Component {
  ZK_COMPONENT(Fade_In_Out_UI_Object)

 public:
  float FadeInDuration = 1;
  float StillTime = 2;
  float FadeOutDuration = 1;
  float StartDelay = 0;
  bool _isRunning = false;
  engine::ComponentHandle<engine::ui::CanvasGroup> _CanvasGroup;

  static void describe(engine::ComponentTypeBuilder<Fade_In_Out_UI_Object>& type);
  void start() override;

 private:
  static engine::Routine run(engine::ComponentHandle<Fade_In_Out_UI_Object> self);
};
