#pragma once
// Keeps an effect moving while the game is slowed (time scale 0.3 or less) or stopped: each
// frame its particle system and those below it advance by the real frame time as well.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

namespace engine {
class ParticleSystem;
}

class ParticleSystem_TimeIndependence : public engine::Component {
  ZK_COMPONENT(ParticleSystem_TimeIndependence)

 public:
  static constexpr double kSlowScale = 0.3;

  static void describe(engine::ComponentTypeBuilder<ParticleSystem_TimeIndependence>& type);

  double lastTime = 0;  // kept for scene files; not otherwise used
  engine::ComponentHandle<engine::ParticleSystem> particle;

  void start() override;
  void update() override;
};
