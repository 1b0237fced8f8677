#pragma once
// A crusher on a fixed cycle: _startDelay game seconds after start its jaws close, 2 s of
// real time later they open, and 1.25 s of real time plus one physics step after that they
// close again, for the life of the level (the time slower does not change the beat). Each
// move toggles the animator with "_Trigger" and plays its clank on the crusher's own source.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

class Crasher_Controller : public engine::Component {
  ZK_COMPONENT(Crasher_Controller)

 public:
  static constexpr double kClosedSeconds = 2;
  static constexpr double kOpenSeconds = 1.25;

  static void describe(engine::ComponentTypeBuilder<Crasher_Controller>& type);

  float _startDelay = 0;
  bool _audioSwitch = true;
  engine::ComponentHandle<engine::AudioSource> _audioSource;
  engine::ComponentHandle<engine::Animator> _animator;
  bool _isLerping = false;

  void awake() override;
  void start() override;

 private:
  engine::Routine cycle();
  void move(bool closing);
};
