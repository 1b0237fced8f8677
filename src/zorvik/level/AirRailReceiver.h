#pragma once
// What the three air-blower rail receivers share. The receiver sits on a trigger child of
// the object it moves (its parent, a bowl); a burst's collider entering the trigger pushes
// that object towards a point of its back-and-forth rail: over 2 s of fixed steps along
// unit(direction) × StepSize with a sine ease (fast start, soft stop), locked onto the point
// once within 0.5 units. Afterwards, with UseGravity and a falling rail, it waits 0.5 s and
// slides back to the previous point with a cosine ease (soft start, fast end). Every new hit
// stops whatever runs and pushes again from where the object stands.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/routine/Routine.h"

namespace engine {
class RigidBody;
}
class Ping_Bong_Path_Definition;

class AirRailReceiver : public engine::Component {
 public:
  static constexpr double kJourney = 2;
  static constexpr double kGravityDelay = 0.5;
  static constexpr float kLockDistance = 0.5f;

  engine::ComponentHandle<engine::RigidBody> _Rigidbody;
  bool _isRunning = false;
  bool _isGravityLerping = false;
  engine::ComponentHandle<Ping_Bong_Path_Definition> _ConstrainPath;
  float StepSize = 16;
  bool First_Lerp_Ready = true;
  bool Second_Lerp_Ready = false;
  engine::RoutineHandle Gravity_Coroutine;
  bool UseGravity = false;

  // False when the wake-up found no usable rail (logged); the receiver then never moves.
  bool usable() const { return _usable; }

 protected:
  template <class T>
  static void describeRail(engine::ComponentTypeBuilder<T>& type) {
    // Spelled out: the members are the base's, the builder wants the derived class's.
    type.template field<engine::ComponentHandle<Ping_Bong_Path_Definition>>("_ConstrainPath",
                                                                            &T::_ConstrainPath)
        .template field<float>("StepSize", &T::StepSize)
        .template field<bool>("First_Lerp_Ready", &T::First_Lerp_Ready)
        .template field<bool>("Second_Lerp_Ready", &T::Second_Lerp_Ready)
        .template field<bool>("UseGravity", &T::UseGravity);
  }

  // Checks the rail at wake-up: `points` is the count it must have, 0 for any count.
  bool takeRail(int points);
  void logLine(const std::string& message, bool error = false) const;
  engine::SceneObject* mover() const { return object().parent(); }
  engine::Vec3 point(int k) const;
  int pointCount() const;
  // Stops everything this receiver runs and pushes towards point k along `direction`.
  void pushTowards(int k, const engine::Vec3& direction);

  // Hooks for the receivers' differences.
  virtual void onLocked(int /*k*/) {}
  virtual bool slidesBack() const { return true; }
  virtual void onGravityTimeout(int /*k*/) {}
  virtual void whileSliding(int /*k*/) {}
  virtual void onSlideLocked(int /*k*/) {}
  // Whether a slide onto point k−1 chains a further slide towards k−2.
  virtual bool chainsSlides() const { return false; }

 private:
  engine::Routine push(int k, engine::Vec3 start, engine::Vec3 end);
  engine::Routine slideBack(int k, engine::Vec3 from, engine::Vec3 to);
  bool _usable = false;
};
