/*
 * Changes a cube's mesh as eggs hit its trigger, and plays the remaining meshes as a flipbook
 * after the third hit. onTriggerEnter counts the hits, shatter starts playback and the timed
 * clean-up, and fixedUpdate advances the frames.
 */
#include "zorvik/level/Ice_Cube_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/time/Time.h"
#include "zorvik/level/LevelAudio.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/MeshFrames.h"

void Ice_Cube_Controller::describe(engine::ComponentTypeBuilder<Ice_Cube_Controller>& type) {
  using I = Ice_Cube_Controller;
  type.field("gObjects", &I::gObjects)
      .field("FrameDuration", &I::FrameDuration)
      .field("BodyCollider", &I::BodyCollider)
      .method("Play", &I::Play)
      .method("Stop", &I::Stop)
      .method("Reset", &I::Reset)
      .method("Hide_Body", &I::Hide_Body);
}

void Ice_Cube_Controller::show(int index) {
  // An index outside the list keeps the current mesh, so a cube with too few meshes does not read
  // past the end.
  if (_meshFilter && index >= 0 && index < static_cast<int>(Meshes.size()))
    _meshFilter->setSharedMesh(Meshes[index]);
}

void Ice_Cube_Controller::Reset() {
  _index = 0;
  _accumulator = 0;
  show(0);
}

void Ice_Cube_Controller::Hide_Body() {
  if (BodyCollider) BodyCollider->setActive(false);
}

void Ice_Cube_Controller::start() {
  _meshFilter = object().getComponent<engine::MeshFilter>();
  // Playback continues from the second crack stage: with 10 meshes it shows indices 3 to 9.
  _index = 2;
  Meshes = mesh_frames::collect(gObjects);
  if (Meshes.size() < 3)
    engine::log::warn("Ice_Cube_Controller : \n{} has {} meshes; the whole cube and two crack stages need 3",
                      object().name(), Meshes.size());
  show(0);
}

void Ice_Cube_Controller::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !level_names::isEgg(other)) return;
  ++_TriggerCount;
  if (_TriggerCount == 1) {
    show(1);
    level_audio::playNamed("IceCube_Cracking_1");
  } else if (_TriggerCount == 2) {
    show(2);
    level_audio::playNamed("IceCube_Cracking_2");
  } else if (_TriggerCount == 3 && !_isRunning) {
    _isRunning = true;
    level_audio::playNamed("IceCube_Cracking_3");
    shatter();
  }
}

void Ice_Cube_Controller::shatter() {
  _playing = true;
  invoke("Hide_Body", kBodyHideSeconds);
  engine::SceneObject* parent = object().parent();
  // Picks the grandparent, else the parent, else the cube itself, so the whole cube is detached
  // and destroyed.
  engine::SceneObject* root = parent && parent->parent() ? parent->parent() : parent;
  if (!root) root = &object();
  // The cube leaves whatever carries it (a moving platform) and breaks where it is.
  root->setParent(nullptr, true);
  world().destroy(*root, kGoneSeconds);
}

void Ice_Cube_Controller::fixedUpdate() {
  if (!_playing) return;
  const int last = static_cast<int>(Meshes.size()) - 1;
  // With three meshes or fewer no frames follow the crack stages, and playback ends at once.
  if (_index >= last) {
    _playing = false;
    return;
  }
  _accumulator += static_cast<float>(time().deltaTime());
  if (_accumulator < FrameDuration) return;
  ++_index;
  show(_index);
  // The remainder is dropped, not carried over: with a FrameDuration of 0.05 and steps of 0.02, a
  // frame lasts three steps, or 0.06 s.
  _accumulator = 0;
  if (_index >= last) _playing = false;
}
