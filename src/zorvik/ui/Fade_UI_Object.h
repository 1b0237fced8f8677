#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/routine/Routine.h"
#include "engine/ui/CanvasGroup.h"

// Fades its object in or out once when it starts, in game time; the object stays.
class Fade_UI_Object : public engine::Component {
  ZK_COMPONENT(Fade_UI_Object)

 public:
  enum class Type { In = 0, Out = 1 };

  Type FadeDirection = Type::Out;
  float FadeTime = 2;
  float StartDelay = 0;
  bool _isRunning = false;
  engine::ComponentHandle<engine::ui::CanvasGroup> _CanvasGroup;

  static void describe(engine::ComponentTypeBuilder<Fade_UI_Object>& type);
  void start() override;

 private:
  static engine::Routine run(engine::ComponentHandle<Fade_UI_Object> self);
};
