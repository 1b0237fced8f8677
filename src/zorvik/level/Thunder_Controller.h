#pragma once
// Thunder over the level: while an object named "Camera_Trigger" stays in its trigger, the
// sky flashes (its "_Exposure" 3, 1, 3, 1 over a quarter second), the two-strike clap
// sounds, and the next strike waits a drawn pause of 20 to 29 s. One strike at a time.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "zorvik/level/LevelRandom.h"

class Thunder_Controller : public engine::Component {
  ZK_COMPONENT(Thunder_Controller)

 public:
  static constexpr const char* kCameraTrigger = "Camera_Trigger";
  static constexpr const char* kExposure = "_Exposure";

  static void describe(engine::ComponentTypeBuilder<Thunder_Controller>& type);

  bool _isRunning = false;
  engine::MaterialPtr Skybox_Material;

  void awake() override;
  void onDisable() override;
  void onTriggerStay(engine::Collider& other) override;

 private:
  engine::Routine thunder();
  void setExposure(float value);

  engine::RoutineHandle _routine;
  LevelRandom _random{7};
};
