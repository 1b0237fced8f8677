/*
 * Plays one blow as a timed routine: sound, burst, then the squeeze and relaxation of the mesh. A
 * tap and the bound Blow method take the same path into blow(), where _isRunning rejects a second
 * start. The burst is spawned before the mesh begins to move, so the animation doesn't hold it
 * back.
 */
#include "zorvik/level/Air_Blower_Functions.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/Time.h"
#include "zorvik/services/SoundManagerClass.h"

void Air_Blower_Functions::describe(engine::ComponentTypeBuilder<Air_Blower_Functions>& type) {
  using A = Air_Blower_Functions;
  type.field("AirBurstPrefab", &A::AirBurstPrefab)
      .field("CloneName", &A::CloneName)
      .field("_SpawnPoint", &A::_SpawnPoint)
      .field("_audioSwitch", &A::_audioSwitch)
      .method("Blow", &A::Blow);
}

void Air_Blower_Functions::awake() {
  if (engine::SceneObject* body = object().parent())
    _BlowerSkinnedMeshRenderer = body->getComponent<engine::SkinnedMeshRenderer>();
}

void Air_Blower_Functions::onPointerDown() {
  engine::log::info("Air_Blower_Functions : \n {} Was Clicked.", object().name());
  Blow();
}

void Air_Blower_Functions::Blow() {
  // The routine is started only while the object is active in the hierarchy.
  if (object().activeInHierarchy()) startRoutine(blow());
}

void Air_Blower_Functions::squeeze(float weight) {
  if (_BlowerSkinnedMeshRenderer) _BlowerSkinnedMeshRenderer->setBlendShapeWeight(0, weight);
}

engine::Routine Air_Blower_Functions::blow() {
  // A tap during a running blow is dropped, not queued; a blow takes about 0.83 s (0.075 + 0.25 +
  // 0.5).
  if (_isRunning) co_return;
  _isRunning = true;
  if (auto* sound = world().service<SoundManagerClass>())
    sound->PlaySound_Controlled(sound->clips.AirBlower_Clip, SoundManagerClass::sfxGroup, 1, 1, false);

  engine::SceneObject* parent = object().parent();
  // The burst becomes a sibling of the blower body, so it isn't carried along by the body's own
  // transform.
  engine::SceneObject* grandparent = parent ? parent->parent() : nullptr;
  // Without a spawn point the burst appears at the tap target itself.
  const engine::Transform& at = _SpawnPoint ? _SpawnPoint->transform() : transform();
  const engine::Vec3 position = at.position();
  const engine::Quat rotation = at.rotation();
  if (engine::SceneObject* burst = world().instantiate(AirBurstPrefab, &position, &rotation, grandparent)) {
    // Named before it is activated, so the clone's name is in place by then.
    burst->setName(CloneName);
    burst->setActive(true);
  }

  co_await engine::WaitSeconds{kSqueezeDelay};
  double elapsed = 0;
  while (elapsed < kSqueezeTime) {
    // Linear in time: 0.1 s into the squeeze the weight is 40.
    squeeze(static_cast<float>(elapsed / kSqueezeTime * 100));
    co_await engine::NextFrame{};
    elapsed += time().deltaTime();
  }
  double remaining = kRelaxTime;
  while (remaining > 0) {
    // The first pass sets exactly 100, whatever the frame times, so the full squeeze is shown even
    // if the loop above ended short of it.
    squeeze(static_cast<float>(remaining / kRelaxTime * 100));
    co_await engine::NextFrame{};
    remaining -= time().deltaTime();
  }
  // The loop ends without drawing its last value, so the relaxed shape is set here.
  squeeze(0);
  _isRunning = false;
}
