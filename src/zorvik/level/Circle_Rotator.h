#pragma once
// A steady spinner: turns its object about one local axis at Speed degrees per second every
// fixed physics step while play is not paused, with a looping positional hum of its own.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "zorvik/level/MotionAxes.h"

namespace engine {
class AudioSource;
}

class Circle_Rotator : public engine::Component {
  ZK_COMPONENT(Circle_Rotator)

 public:
  static void describe(engine::ComponentTypeBuilder<Circle_Rotator>& type);

  float Speed = 100;
  engine::Vec3 Rotation_Vector{0, 0, 0};
  Values rotationAxis = Values::yPositive;
  bool _audioSwitch = true;
  float _volume = 1.0f;
  bool _speedPitch = true;  // kept for scene files; has no effect
  float _maxDistance = 55;
  engine::ComponentHandle<engine::AudioSource> _audioSource;

  // Plays the hum (offered to scene bindings).
  void PlaySound();

  void awake() override;
  void start() override;
  void fixedUpdate() override;
};
