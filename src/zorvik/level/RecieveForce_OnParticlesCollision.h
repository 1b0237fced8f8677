#pragma once
// Moves its own object away from the source of the particles (of the object named
// ParticlesGameobjectName) that hit it, StepSize units over 3 s with a sine ease, frame by
// frame, kept inside the box spanned by its path's points: a coordinate that would leave the
// box keeps its current value, and the move ends once nothing can change any more.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"

namespace engine {
class RigidBody;
}
class Ping_Bong_Path_Definition;

class RecieveForce_OnParticlesCollision : public engine::Component {
  ZK_COMPONENT(RecieveForce_OnParticlesCollision)

 public:
  static void describe(engine::ComponentTypeBuilder<RecieveForce_OnParticlesCollision>& type);

  static constexpr double kJourney = 3;

  engine::ComponentHandle<engine::RigidBody> _Rigidbody;
  std::string ParticlesGameobjectName;
  float ForceToRecieve = 50;
  bool _isRunning = false;
  engine::Vec3 Collision_Direction{0, 0, 0};
  engine::ComponentHandle<Ping_Bong_Path_Definition> _ConstrainPath;
  float StepSize = 5;

  // `candidate` with each coordinate outside the path's box replaced by `current`'s.
  engine::Vec3 keepInside(const engine::Vec3& candidate, const engine::Vec3& current) const;

  void awake() override;
  void onParticleCollision(engine::SceneObject& particleSystem) override;

 private:
  engine::Routine move(engine::Vec3 direction);
};
