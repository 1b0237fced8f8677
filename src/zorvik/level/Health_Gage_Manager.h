#pragma once
// The gauge that floats with the player's egg: its mesh's blend shape 0 shows the egg's
// health (0 to 100), and the mesh shows only while the health is below 100. Only the
// level's current gauge acts.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

namespace engine {
class SkinnedMeshRenderer;
}

class Health_Gage_Manager : public engine::Component {
  ZK_COMPONENT(Health_Gage_Manager)

 public:
  static void describe(engine::ComponentTypeBuilder<Health_Gage_Manager>& type);

  engine::ComponentHandle<engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
  float _localHealth = 100;
  engine::ObjectHandle skinnedMesh_GameObject;

  void start() override;
  void update() override;
};
