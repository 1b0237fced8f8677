/*
 * Deactivates a cube or sets its local scale through parameterless methods registered by name.
 * They get their target from the virtual cube(), so a subclass can redirect all four by overriding
 * that one method.
 */
#include "zorvik/level/Cube_Functions.h"

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"

void Cube_Functions::describe(engine::ComponentTypeBuilder<Cube_Functions>& type) {
  type.method("Button_Hide", &Cube_Functions::Button_Hide)
      .method("Scale_Up", &Cube_Functions::Scale_Up)
      .method("Scale_Down", &Cube_Functions::Scale_Down)
      .method("Normal_Scale", &Cube_Functions::Normal_Scale);
}

engine::SceneObject* Cube_Functions::cube() const { return &object(); }

void Cube_Functions::Button_Hide() {
  // The null test serves overrides of cube(), such as the parent lookup in Cube_Functions_V2.
  if (engine::SceneObject* c = cube()) c->setActive(false);
}
void Cube_Functions::Scale_Up() {
  if (engine::SceneObject* c = cube()) c->transform().setLocalScale({5, 5, 5});
}
void Cube_Functions::Scale_Down() {
  if (engine::SceneObject* c = cube()) c->transform().setLocalScale({1, 1, 1});
}
void Cube_Functions::Normal_Scale() {
  if (engine::SceneObject* c = cube()) c->transform().setLocalScale({3, 3, 3});
}
