#pragma once
// A path whose points are asked for by number (from 1).
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Direct_Path_Definition : public engine::Component {
  ZK_COMPONENT(Direct_Path_Definition)

 public:
  static void describe(engine::ComponentTypeBuilder<Direct_Path_Definition>& type);

  std::vector<engine::ObjectHandle> Points;
  engine::ObjectHandle Next_Point;

  // Points[Point_Number − 1]; nullptr (logged) outside the path.
  engine::SceneObject* Get_Point(int Point_Number) const;
  int Total_Points() const { return static_cast<int>(Points.size()); }
};
