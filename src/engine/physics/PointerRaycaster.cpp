/*
 * Casts the pointer's ray into the physics world and keeps the collider hit as a handle plus a
 * flag between press and release. pointerDown sets both, while pointerUp and cancel clear them.
 * Messages go out through send, whose callbacks may destroy objects, so the press state is settled
 * before each call.
 */
#include "engine/physics/PointerRaycaster.h"

#include <vector>

#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

enum class Message { Down, Up, Click };

void send(SceneObject& object, Message message) {
  // Handles are gathered first, since a callback may change the live component list; components
  // destroyed meanwhile resolve to null and are skipped.
  std::vector<ComponentHandleBase> targets;
  for (const auto& c : object.components()) targets.push_back(c->handleBase());
  for (const ComponentHandleBase& h : targets) {
    Component* c = h.getBase();
    if (!c) continue;
    switch (message) {
      case Message::Down:
        c->onPointerDown();
        break;
      case Message::Up:
        c->onPointerUp();
        break;
      case Message::Click:
        c->onPointerClick();
        break;
    }
  }
}

}  // namespace

Collider* PointerRaycaster::pressed() const {
  return down_ ? dynamic_cast<Collider*>(pressed_.getBase()) : nullptr;
}

bool PointerRaycaster::wouldTakePress(const Ray& ray) const {
  RayHit hit;
  if (!physics_.raycast(ray.origin, ray.direction, maxDistance_, hit, layerMask_)) return false;
  for (const auto& c : hit.collider->object().components())
    if (c->takesPointerPresses()) return true;
  return false;
}

bool PointerRaycaster::pointerDown(const Ray& ray) {
  down_ = false;
  pressed_ = {};
  RayHit hit;
  if (!physics_.raycast(ray.origin, ray.direction, maxDistance_, hit, layerMask_)) return false;
  pressed_ = hit.collider->handleBase();
  down_ = true;
  send(hit.collider->object(), Message::Down);
  return true;
}

bool PointerRaycaster::pointerUp(const Ray& ray) {
  if (!down_) return false;
  // Cleared before any message, so a callback that calls pointerUp again gets false.
  down_ = false;
  auto* collider = dynamic_cast<Collider*>(pressed_.getBase());
  pressed_ = {};
  if (!collider) return false;  // destroyed while held
  const ComponentHandle<Collider> handle(collider);
  send(collider->object(), Message::Up);
  collider = handle.get();
  // The up callbacks may have destroyed the collider or taken it out of the world: no click then,
  // but the up was delivered.
  if (!collider || !collider->inWorld()) return true;
  RayHit hit;
  if (physics_.raycast(ray.origin, ray.direction, maxDistance_, hit, layerMask_) && hit.collider == collider)
    send(collider->object(), Message::Click);
  return true;
}

void PointerRaycaster::cancel() {
  down_ = false;
  pressed_ = {};
}

}  // namespace engine
