/*
 * Registers this component type by handing its builder to the inherited describeFields.
 */
#include "zorvik/level/AddMotionOnParticlesCollision_3D.h"

#include "zorvik/level/Ping_Bong_Path_Definition.h"

void AddMotionOnParticlesCollision_3D::describe(
    engine::ComponentTypeBuilder<AddMotionOnParticlesCollision_3D>& type) {
  describeFields(type);
}
