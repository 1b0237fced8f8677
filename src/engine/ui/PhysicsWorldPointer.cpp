#include "engine/ui/PhysicsWorldPointer.h"

#include "engine/object/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PointerRaycaster.h"
#include "engine/render/Camera.h"

namespace engine::ui {

namespace {

bool rayAt(World& world, Vec2 screen, Ray& out) {
  Camera* camera = Camera::main(world);
  if (!camera) return false;
  const Camera::Ray r = camera->screenPointToRay(screen);
  out.origin = r.origin;
  out.direction = r.direction;
  return true;
}

}  // namespace

PhysicsWorldPointer::PhysicsWorldPointer(World& world) : world_(world) {}
PhysicsWorldPointer::~PhysicsWorldPointer() = default;

PointerRaycaster* PhysicsWorldPointer::raycaster() {
  PhysicsWorld* physics = world_.service<PhysicsWorld>();
  if (physics != physics_) {
    // A new (or no) physics world: the old raycaster's press belongs to the old one.
    physics_ = physics;
    raycaster_ = physics ? std::make_unique<PointerRaycaster>(*physics) : nullptr;
    down_ = false;
  }
  return raycaster_.get();
}

void PhysicsWorldPointer::pointerDown(int pointerId, Vec2 screen) {
  PointerRaycaster* r = raycaster();
  Ray ray;
  // One press at a time: a second finger does not steal the first one's object.
  if (!r || down_ || !rayAt(world_, screen, ray)) return;
  down_ = r->pointerDown(ray);
  pointer_ = pointerId;
}

bool PhysicsWorldPointer::overTarget(Vec2 screen) {
  PointerRaycaster* r = raycaster();
  Ray ray;
  return r && rayAt(world_, screen, ray) && r->wouldTakePress(ray);
}

void PhysicsWorldPointer::pointerUp(int pointerId, Vec2 screen, bool overUi) {
  PointerRaycaster* r = raycaster();
  if (!r || !down_ || pointerId != pointer_) return;
  down_ = false;
  Ray ray;
  if (overUi || !rayAt(world_, screen, ray)) {
    r->cancel();
    return;
  }
  r->pointerUp(ray);
}

}  // namespace engine::ui
