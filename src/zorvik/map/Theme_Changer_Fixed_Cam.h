#pragma once
// The theme of a map whose camera stands still while the world object `groundGroup` moves
// down: the same bands, read on the ground's depth below its start.
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/map/Theme_Changer_Moving_Cam.h"

class Theme_Changer_Fixed_Cam : public Theme_Changer_Moving_Cam {
  ZK_COMPONENT(Theme_Changer_Fixed_Cam)

 public:
  engine::ObjectHandle groundGroup;

  static void describe(engine::ComponentTypeBuilder<Theme_Changer_Fixed_Cam>& type);

 protected:
  float height() const override;
  bool logsTheme() const override { return false; }
  bool waitsForPhysicsStep() const override { return true; }
  void reportNoMaterials() const override;
};
