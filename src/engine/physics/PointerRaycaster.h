#pragma once
// Turns pointer presses on 3D objects into component messages. Give it the pointer's ray
// (the camera makes one from the screen position) when the pointer goes down and when it
// comes up: onPointerDown goes to the object whose collider the ray hits first,
// onPointerUp to the object that got the down (wherever the pointer is now), and
// onPointerClick too when the up ray hits the same collider again. Messages reach every
// component of the object, disabled ones too.
#include "engine/object/Handle.h"
#include "engine/physics/Ray.h"

namespace engine {

class PhysicsWorld;
class Collider;

class PointerRaycaster {
 public:
  explicit PointerRaycaster(PhysicsWorld& physics) : physics_(physics) {}

  void setLayerMask(int mask) { layerMask_ = mask; }
  int layerMask() const { return layerMask_; }
  void setMaxDistance(float distance) { maxDistance_ = distance; }
  float maxDistance() const { return maxDistance_; }

  // Each returns whether a 3D object received the message.
  bool pointerDown(const Ray& ray);
  bool pointerUp(const Ray& ray);
  // The pointer was lost (window left, gesture taken by the interface): no up, no click.
  void cancel();
  // Whether a press along the ray would land on an object that takes presses.
  bool wouldTakePress(const Ray& ray) const;
  // The collider pressed, while the pointer is down.
  Collider* pressed() const;

 private:
  PhysicsWorld& physics_;
  int layerMask_ = ~0;
  float maxDistance_ = 1000;
  ComponentHandleBase pressed_;
  bool down_ = false;
};

}  // namespace engine
