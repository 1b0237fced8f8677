/*
 * Looks up path points by number and warns about numbers outside the path.
 */
#include "zorvik/level/Direct_Path_Definition.h"

#include "engine/log/Log.h"

void Direct_Path_Definition::describe(engine::ComponentTypeBuilder<Direct_Path_Definition>& type) {
  type.field("Points", &Direct_Path_Definition::Points)
      .field("Next_Point", &Direct_Path_Definition::Next_Point);
}

engine::SceneObject* Direct_Path_Definition::Get_Point(int Point_Number) const {
  if (Point_Number < 1 || Point_Number > Total_Points()) {
    engine::log::warn("Direct_Path_Definition : \nno point number {} on a path of {}", Point_Number,
                      Total_Points());
    return nullptr;
  }
  // With 3 points, numbers 1 to 3 become indices 0 to 2, while 0 and 4 were refused above.
  return Points[static_cast<std::size_t>(Point_Number - 1)].get();
}
