#pragma once
// Components are the behaviours attached to scene objects. Lifecycle (documented in
// docs/frame-order.md and kept everywhere):
//   awake      once, when the component first exists on an active object (also when the
//              component itself is disabled); for a loaded scene or a clone, after the
//              whole tree is built, so references are already set
//   onEnable   each time it becomes enabled and its object active in the hierarchy
//   start      once, before its first fixedUpdate/update, at the frame's next start point
//   fixedUpdate / update / lateUpdate   while enabled and active
//   onDisable  each time it stops being enabled-and-active (also before destruction)
//   onDestroy  once, when the component or its object is destroyed
// Routines and delayed calls of a component end when its object becomes inactive or is
// destroyed; disabling only the component leaves them running.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Time;
class Collider;
struct Collision;

namespace detail {
// Which hooks a component class overrides (worked out when it is added), so that the
// frame and the physics call only those that do something.
enum CallbackBits : std::uint8_t { kFixedUpdate = 1, kUpdate = 2, kLateUpdate = 4, kTriggerStay = 8 };
}  // namespace detail

// Gives a component class its registered type name.
#define ZK_COMPONENT(Class)                                        \
 public:                                                           \
  static constexpr std::string_view kTypeName = #Class;            \
  std::string_view typeName() const override { return kTypeName; } \
                                                                   \
 private:

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual std::string_view typeName() const = 0;

  SceneObject& object() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  const Time& time() const;
  SlotId id() const { return id_; }
  ComponentHandleBase handleBase() const;
  // Identifies this component as the host of its routines.
  std::uint64_t hostKey() const { return (std::uint64_t{id_.generation} << 32) | id_.index; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool isDestroyed() const { return destroyed_; }

  // Routines hosted by this component. Starting one on an inactive object is refused
  // (logged), as nothing could ever resume it.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(const RoutineHandle& handle);
  void stopAllRoutines();

  // Calls a registered method of this component by name after a delay of game time,
  // once or repeatedly; cancelled by name, all at once, or when the object deactivates.
  void invoke(const std::string& method, double delaySeconds);
  void invokeRepeating(const std::string& method, double delaySeconds, double repeatSeconds);
  void cancelInvoke(const std::string& method);
  void cancelInvoke();
  bool isInvoking(const std::string& method) const;

  // Lifecycle.
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Messages from the other systems. Trigger and collision messages reach every component
  // of the objects involved, disabled ones too: each decides whether to act.
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerStay(Collider& /*other*/) {}
  // Whether the class overrides onTriggerStay: a trigger's every-step reports go only to those.
  bool hearsTriggerStay() const { return (callbacks_ & detail::kTriggerStay) != 0; }
  virtual void onTriggerExit(Collider& /*other*/) {}
  virtual void onCollisionEnter(const Collision& /*collision*/) {}
  virtual void onParticleCollision(SceneObject& /*particleSystem*/) {}
  virtual void onPointerDown() {}
  virtual void onPointerUp() {}
  virtual void onPointerClick() {}
  // A component that acts on presses of its own object (a blower, a 3D button) says so:
  // a press on it is then not also a tap on the playfield.
  virtual bool takesPointerPresses() const { return false; }
  virtual void onApplicationPause(bool /*paused*/) {}
  virtual void onApplicationQuit() {}

 private:
  friend class World;
  friend class SceneObject;
  SceneObject* owner_ = nullptr;
  SlotId id_;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // onEnable ran and onDisable has not yet
  bool destroyed_ = false;
  std::uint8_t callbacks_ = 0;  // detail::CallbackBits
  std::unordered_multimap<std::string, RoutineHandle> invokes_;
};

template <class T>
ComponentHandle<T>::ComponentHandle(T* component)
    : ComponentHandleBase(component ? component->handleBase() : ComponentHandleBase()) {}

}  // namespace engine
