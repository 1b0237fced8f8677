/*
 * Redirects the inherited cube events to the parent object by overriding cube(); when the parent
 * is null, the events do nothing.
 */
#include "zorvik/level/Cube_Functions_V2.h"

#include "engine/object/SceneObject.h"

void Cube_Functions_V2::describe(engine::ComponentTypeBuilder<Cube_Functions_V2>& type) {
  type.method("Button_Hide", &Cube_Functions_V2::Button_Hide)
      .method("Scale_Up", &Cube_Functions_V2::Scale_Up)
      .method("Scale_Down", &Cube_Functions_V2::Scale_Down)
      .method("Normal_Scale", &Cube_Functions_V2::Normal_Scale);
}

engine::SceneObject* Cube_Functions_V2::cube() const { return object().parent(); }
