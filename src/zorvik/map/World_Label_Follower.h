#pragma once
// Holds an interface element over a point of the 3D map: each frame it moves to where the
// camera sees its target (plus an offset), and hides its children while the target is
// behind the camera, off the screen or, with an outward axis, turned away round the tower.
// Level numbers and chapter titles are drawn this way, in the map's own canvas.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"

class World_Label_Follower : public engine::Component {
  ZK_COMPONENT(World_Label_Follower)

 public:
  engine::ObjectHandle target;
  engine::Vec3 offset{0};
  // The target's own axis that points out of the tower; zero: always facing.
  engine::Vec3 outwardAxis{0};
  // How far off the screen edges (in canvas units) the element still shows.
  float margin = 80;

  static void describe(engine::ComponentTypeBuilder<World_Label_Follower>& type);
  void lateUpdate() override;
  bool shown() const { return _shown; }

 private:
  void show(bool visible);
  bool _shown = true;
  bool _first = true;
};
