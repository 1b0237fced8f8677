#pragma once
// An ice cube that an egg cracks: on a trigger two levels below the cube's root. The first
// and second egg hits show the next crack stage; the third plays the shatter flipbook (one
// mesh per FrameDuration of game time, each fixed step), clears the solid body 0.1 s later
// and lets the cube go 5 s after that. Later hits do nothing.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/MeshData.h"

namespace engine {
class MeshFilter;
}

class Ice_Cube_Controller : public engine::Component {
  ZK_COMPONENT(Ice_Cube_Controller)

 public:
  static constexpr double kBodyHideSeconds = 0.1;
  static constexpr double kGoneSeconds = 5;

  static void describe(engine::ComponentTypeBuilder<Ice_Cube_Controller>& type);

  std::vector<engine::SharedMesh> Meshes;
  std::vector<engine::ObjectHandle> gObjects;
  float FrameDuration = 0.02f;
  engine::ObjectHandle BodyCollider;
  int _index = 0;
  bool _playing = false;
  float _accumulator = 0;
  engine::ComponentHandle<engine::MeshFilter> _meshFilter;
  int _TriggerCount = 0;
  bool _isRunning = false;

  void Play() { _playing = true; }
  void Stop() { _playing = false; }
  void Reset();
  void Hide_Body();

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void show(int index);
  void shatter();
};
