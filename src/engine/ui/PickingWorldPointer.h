#pragma once
// Presses on the 3D scene through any picking function (screen point -> object): the
// picked object's components get onPointerDown, then onPointerUp, and onPointerClick when
// the release picks the same object again. Useful where no physics runs (tools, tests).
#include <functional>
#include <map>

#include "engine/object/Handle.h"
#include "engine/ui/WorldPointer.h"

namespace engine {
class SceneObject;
}

namespace engine::ui {

class PickingWorldPointer : public WorldPointer {
 public:
  using Picker = std::function<SceneObject*(Vec2 screen)>;
  explicit PickingWorldPointer(Picker picker) : picker_(std::move(picker)) {}

  void pointerDown(int pointerId, Vec2 screen) override;
  void pointerUp(int pointerId, Vec2 screen, bool overUi) override;

 private:
  Picker picker_;
  std::map<int, ObjectHandle> pressed_;
};

}  // namespace engine::ui
