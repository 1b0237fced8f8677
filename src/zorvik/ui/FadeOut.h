#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/routine/Routine.h"

// Fades a 3D object's material to transparent once when it starts, after a delay, in
// game time. The object stays.
class FadeOut : public engine::Component {
  ZK_COMPONENT(FadeOut)

 public:
  float _Duration = 2;
  float _StartDelay = 3;
  bool _isRunning = false;
  engine::ComponentHandle<engine::MeshRenderer> _Renderer;

  static void describe(engine::ComponentTypeBuilder<FadeOut>& type);
  void start() override;

 private:
  static engine::Routine run(engine::ComponentHandle<FadeOut> self);
};
