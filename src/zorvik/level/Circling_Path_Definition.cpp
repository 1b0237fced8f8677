/*
 * Exposes the path's point list and its Next_Point handle to scenes by name.
 */
#include "zorvik/level/Circling_Path_Definition.h"

void Circling_Path_Definition::describe(engine::ComponentTypeBuilder<Circling_Path_Definition>& type) {
  type.field("Points", &Circling_Path_Definition::Points)
      .field("Next_Point", &Circling_Path_Definition::Next_Point);
}
