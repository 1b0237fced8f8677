/*
 * Places the object on the path's first point at start, then clamps its local position on each
 * axis every frame. The two points are read again each time, so moving them moves the box. Object
 * and points are compared in local coordinates, which match only if their parents share a frame.
 */
#include "zorvik/level/Constrain_Motion_Within_A_Path.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"

void Constrain_Motion_Within_A_Path::describe(
    engine::ComponentTypeBuilder<Constrain_Motion_Within_A_Path>& type) {
  type.field("_Path", &Constrain_Motion_Within_A_Path::_Path);
}

void Constrain_Motion_Within_A_Path::awake() { _Rigidbody = object().getComponent<engine::RigidBody>(); }

void Constrain_Motion_Within_A_Path::start() {
  if (!_Path) return;
  Num_Of_Points = _Path->Num_Of_Points();
  if (Num_Of_Points > 0 && _Path->Points[0])
    transform().setLocalPosition(_Path->Points[0]->transform().localPosition());
}

void Constrain_Motion_Within_A_Path::update() {
  // A path with any other number of points, or with an empty handle, leaves the object
  // unconstrained.
  if (!_Path || _Path->Points.size() != 2 || !_Path->Points[0] || !_Path->Points[1]) return;
  const engine::Vec3 lo = _Path->Points[0]->transform().localPosition();
  const engine::Vec3 hi = _Path->Points[1]->transform().localPosition();
  engine::Vec3 p = transform().localPosition();
  // Point 0 is meant to hold the smaller values; a reversed axis must not make clamp fault.
  for (int axis = 0; axis < 3; ++axis)
    p[axis] = std::clamp(p[axis], std::min(lo[axis], hi[axis]), std::max(lo[axis], hi[axis]));
  transform().setLocalPosition(p);
}
