#pragma once
// Presses on the 3D scene through the physics module: a ray from the main camera through
// the pointer, cast by a PointerRaycaster, which sends onPointerDown / Up / Click to the
// components of the object hit. Does nothing while no physics world or camera exists.
#include <map>
#include <memory>

#include "engine/ui/WorldPointer.h"

namespace engine {
class World;
class PhysicsWorld;
class PointerRaycaster;
}  // namespace engine

namespace engine::ui {

class PhysicsWorldPointer : public WorldPointer {
 public:
  explicit PhysicsWorldPointer(World& world);
  ~PhysicsWorldPointer() override;

  void pointerDown(int pointerId, Vec2 screen) override;
  void pointerUp(int pointerId, Vec2 screen, bool overUi) override;
  bool overTarget(Vec2 screen) override;

 private:
  PointerRaycaster* raycaster();

  World& world_;
  PhysicsWorld* physics_ = nullptr;
  std::unique_ptr<PointerRaycaster> raycaster_;
  int pointer_ = 0;
  bool down_ = false;
};

}  // namespace engine::ui
