/*
 * Plays a list of meshes on the object's mesh filter as timed frames. start() finds the filter,
 * gathers the meshes and schedules Play(), which only sets _playing. From then on fixedUpdate()
 * collects time in _accumulator and moves _index, and show() puts the mesh on the filter.
 */
#include "zorvik/level/MeshAnimation.h"

#include "engine/object/SceneObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/time/Time.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/MeshFrames.h"
#include "zorvik/services/SoundManagerClass.h"

namespace {
// The splash of a fluid egg drips at this frame.
constexpr int kDripFrame = 26;
constexpr const char* kFluidExplosion = "Fluid_Explosion_1(Clone)";
}  // namespace

void MeshAnimation::describe(engine::ComponentTypeBuilder<MeshAnimation>& type) {
  using M = MeshAnimation;
  type.field("gObjects", &M::gObjects)
      .field("Loop", &M::Loop)
      .field("FrameDuration", &M::FrameDuration)
      .field("startDelay", &M::startDelay)
      .field("Stop_Flag", &M::Stop_Flag)
      .method("Play", &M::Play)
      .method("Stop", &M::Stop)
      .method("Reset", &M::Reset);
}

void MeshAnimation::show(int index) {
  if (_meshFilter && index >= 0 && index < static_cast<int>(Meshes.size()))
    _meshFilter->setSharedMesh(Meshes[index]);
}

// Leaves _playing alone, so a running animation carries on from frame 0.
void MeshAnimation::Reset() {
  _index = 0;
  _accumulator = 0;
  show(0);
}

void MeshAnimation::start() {
  _meshFilter = object().getComponent<engine::MeshFilter>();
  _index = 0;
  // With no gObjects, whatever Meshes already holds is played.
  if (!gObjects.empty()) Meshes = mesh_frames::collect(gObjects);
  show(0);
  if (!Stop_Flag) invoke("Play", startDelay);
}

void MeshAnimation::fixedUpdate() {
  if (!_playing || Stop_Flag || Meshes.empty()) return;
  // Real time: a step of game time lasts 1 / scale real seconds.
  const double scale = time().timeScale();
  // A step of 0.02 at scale 0.5 adds 0.04; at scale 0 nothing is added, which avoids dividing by
  // zero.
  _accumulator += static_cast<float>(scale > 0 ? time().fixedDeltaTime() / scale : 0.0);
  if (_accumulator < FrameDuration) return;
  // The remainder carries over to the next frame; one step moves at most one frame.
  _accumulator -= FrameDuration;
  _index = (_index + 1) % static_cast<int>(Meshes.size());
  // The last mesh is already showing, so only the index is put back. Play() alone would wrap and
  // stop again; call Reset() first to replay.
  if (_index == 0 && !Loop) {
    _index = static_cast<int>(Meshes.size()) - 1;
    _playing = false;
    return;
  }
  show(_index);
  engine::SceneObject* parent = object().parent();
  if (parent && parent->name() == kFluidExplosion && _index == kDripFrame) {
    Game_Manager* gm = Game_Manager::existing();
    if (gm && gm->SoundManager)
      gm->SoundManager->PlaySound_Controlled(gm->SoundManager->clips.FluidDrip_Clip,
                                             engine::MixerGroup::Master, 1, 1, false);
  }
}
