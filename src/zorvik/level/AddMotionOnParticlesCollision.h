#pragma once
// Moves its own object along the straight segments of a path when particles of the object
// named ParticlesGameobjectName hit it: away from the particles' source, along the segment it
// stands on (or, at a joint, the one closest in direction), StepSize units over 3 s of fixed
// steps with a sine ease, stopping as soon as the next point would leave that line.
//
// Each segment is held as a 2D line equation, y or z as a function of x, or z of y, chosen by
// a non-zero denominator; a segment along z fits none of them and is never followed (logged).
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"

namespace engine {
class RigidBody;
}
class Ping_Bong_Path_Definition;

class AddMotionOnParticlesCollision : public engine::Component {
  ZK_COMPONENT(AddMotionOnParticlesCollision)

 public:
  struct Line_Class {
    engine::Vec3 Point_A{0, 0, 0};
    engine::Vec3 Point_B{0, 0, 0};
    float Slope = 0;
    float C = 0;
    float Length = 0;
    int Selected_Check = 0;  // 0 none, 1 y(x), 2 z(x), 3 z(y)

    // Slope, C and the check from the two points.
    void computeParameters();
    // Exactly on the line, without tolerance (the moves keep the constant axis exact).
    bool contains(const engine::Vec3& p) const;
    // Of the points on this line built from d, the one farther from `from`.
    engine::Vec3 farthestCorrected(const engine::Vec3& d, const engine::Vec3& from) const;
  };

  static constexpr double kJourney = 3;

  static void describe(engine::ComponentTypeBuilder<AddMotionOnParticlesCollision>& type);

  engine::ComponentHandle<engine::RigidBody> _Rigidbody;
  std::string ParticlesGameobjectName;
  float ForceToRecieve = 50;
  bool _isRunning = false;
  engine::Vec3 Collision_Direction{0, 0, 0};
  engine::ComponentHandle<Ping_Bong_Path_Definition> _ConstrainPath;
  float StepSize = 10;
  int Num_Of_Points = 0;
  int Num_Of_Lines = 0;
  std::vector<Line_Class> _Line;
  engine::Vec3 Bowl_Start_Position{0, 0, 0};
  std::vector<Line_Class> _LinePassingOverPoint;

  // Angle in degrees between two vectors; 0 when either is (nearly) zero.
  static float angle(const engine::Vec3& a, const engine::Vec3& b);

  void awake() override;
  void onParticleCollision(engine::SceneObject& particleSystem) override;

 protected:
  template <class T>
  static void describeFields(engine::ComponentTypeBuilder<T>& type) {
    // Spelled out: the members are this class's, the builder may be a derived class's.
    type.template field<std::string>("ParticlesGameobjectName", &T::ParticlesGameobjectName)
        .template field<float>("ForceToRecieve", &T::ForceToRecieve)
        .template field<engine::ComponentHandle<Ping_Bong_Path_Definition>>("_ConstrainPath",
                                                                            &T::_ConstrainPath)
        .template field<float>("StepSize", &T::StepSize);
  }

 private:
  void log(const std::string& message, bool error = false) const;
  engine::Routine move(Line_Class line, engine::Vec3 direction);
  bool _usable = false;
};
