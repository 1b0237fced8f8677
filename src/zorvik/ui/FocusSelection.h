#pragma once
namespace engine {
class SceneObject;
class World;
namespace ui {
class EventSystem;
}
}  // namespace engine

// The interface's current selection, as the focus components read and move it. Without
// an interface running there is no selection.
class FocusSelection {
 public:
  static engine::ui::EventSystem* events(const engine::World& world);
  static engine::SceneObject* selected(const engine::World& world);
  static void select(const engine::World& world, engine::SceneObject* object);
};
