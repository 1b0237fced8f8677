#pragma once
// On every egg: heat ("Fire_Collider") and cold ("Snow_Collider") blend the eggs' shared
// look and drain this egg's health over Journey_Time seconds of exposure, recovering in
// real time after it leaves; at no health the egg explodes (heat) or freezes and breaks
// (cold). A crusher ("Crasher_Collider") explodes it at once.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/render/Material.h"

namespace engine {
class MeshRenderer;
class RigidBody;
}  // namespace engine

class The_Egg_Triggers_Detector : public engine::Component {
  ZK_COMPONENT(The_Egg_Triggers_Detector)

 public:
  static void describe(engine::ComponentTypeBuilder<The_Egg_Triggers_Detector>& type);

  bool Run_Once_1 = false;
  bool Run_Once_2 = false;
  float Shaking_Start_Frequency = 2;
  bool _isShaking = false;
  engine::MaterialPtr NormalMaterial;
  engine::MaterialPtr FireMaterial;
  engine::MaterialPtr SnowMaterial;
  engine::ComponentHandle<engine::MeshRenderer> _Renderer;
  engine::MaterialPtr _EggSharedMat;
  bool _isRunning = false;
  engine::ComponentHandle<engine::RigidBody> _Rigidbody;
  float currentLerpTime = 0;
  float Journey_Time = 10;

  // Offered to scene bindings: a push along "x", "y" or "z" and back.
  engine::Routine Shake(std::string _axis);

  void awake() override;
  void update() override;
  void onDisable() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerStay(engine::Collider& other) override;
  void onTriggerExit(engine::Collider& other) override;
  void onCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Routine exposure(engine::MaterialPtr look);
  engine::Routine recovery(engine::MaterialPtr look);
  void blend(const engine::MaterialPtr& look, float t);
  bool playStopped(bool loadingCounts) const;
  void restart(bool fire, bool towards);

  engine::MaterialPtr _normalLook;  // a copy when the egg's own material is the normal one
};
