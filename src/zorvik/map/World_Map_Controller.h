#pragma once
// The map scene's own controller: the first one made is the map's instance; the map is
// shown in portrait only.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

class World_Map_Controller : public engine::Component {
  ZK_COMPONENT(World_Map_Controller)

 public:
  static World_Map_Controller* Instance();
  static void describe(engine::ComponentTypeBuilder<World_Map_Controller>&) {}
  void awake() override;
  void start() override;
  void onDestroy() override;
};
