#pragma once
// The blower's tap target (a child of the blower body): a tap makes the blower squeeze (blend
// shape 0 of the body's skinned mesh, 0 relaxed to 100 squeezed) and fire a short-lived air
// burst, a copy of AirBurstPrefab at _SpawnPoint, whose trigger colliders and particles push
// the receivers. One blow at a time.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/TemplateRef.h"

namespace engine {
class SkinnedMeshRenderer;
}

class Air_Blower_Functions : public engine::Component {
  ZK_COMPONENT(Air_Blower_Functions)

 public:
  static void describe(engine::ComponentTypeBuilder<Air_Blower_Functions>& type);

  static constexpr double kSqueezeDelay = 0.075;
  static constexpr double kSqueezeTime = 0.25;
  static constexpr double kRelaxTime = 0.5;

  bool _isRunning = false;
  engine::ComponentHandle<engine::SkinnedMeshRenderer> _BlowerSkinnedMeshRenderer;
  engine::TemplateRef AirBurstPrefab;
  std::string CloneName = "Air_Burst_Clone_1";
  engine::ObjectHandle _SpawnPoint;
  bool _audioSwitch = true;

  // The tap's effect, also offered to scene bindings.
  void Blow();

  void awake() override;
  void onPointerDown() override;
  bool takesPointerPresses() const override { return true; }

 private:
  engine::Routine blow();
  void squeeze(float weight);
};
