#pragma once
// A flipbook: shows the meshes of gObjects (in name order) one after the other on its own
// MeshFilter, FrameDuration real seconds each, every fixed physics step, looping or
// stopping on the last frame. Starts startDelay game seconds after start unless Stop_Flag.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/MeshData.h"

namespace engine {
class MeshFilter;
}

class MeshAnimation : public engine::Component {
  ZK_COMPONENT(MeshAnimation)

 public:
  static void describe(engine::ComponentTypeBuilder<MeshAnimation>& type);

  std::vector<engine::SharedMesh> Meshes;
  std::vector<engine::ObjectHandle> gObjects;
  bool Loop = false;
  float FrameDuration = 0;
  float startDelay = 0;
  int _index = 0;
  bool _playing = false;
  float _accumulator = 0;
  engine::ComponentHandle<engine::MeshFilter> _meshFilter;
  bool Stop_Flag = false;

  void Play() { _playing = true; }
  void Stop() { _playing = false; }
  void Reset();

  void start() override;
  void fixedUpdate() override;

 private:
  void show(int index);
};
