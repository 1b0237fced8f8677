/*
 * Flashes the sky by driving the exposure of the skybox material found in awake, then plays a
 * clap. Each stay callback tries to start a strike, and the running routine, which includes the
 * long pause, blocks the next one.
 */
#include "zorvik/level/Thunder_Controller.h"

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderSettings.h"
#include "zorvik/level/LevelAudio.h"
#include "zorvik/level/LevelNames.h"

void Thunder_Controller::describe(engine::ComponentTypeBuilder<Thunder_Controller>& type) { (void)type; }

void Thunder_Controller::awake() {
  // The scene's environment holds the sky the renderer draws (the same material).
  for (engine::SceneObject* root : world().roots())
    if (auto* env = root->getComponentInChildren<engine::RenderEnvironment>(true);
        env && env->settings.skybox) {
      // The first root with a skybox wins; the world's render settings are used only when no root
      // has one.
      Skybox_Material = env->settings.skybox;
      return;
    }
  if (auto* settings = world().service<engine::RenderSettings>()) Skybox_Material = settings->skybox;
}

void Thunder_Controller::setExposure(float value) {
  if (Skybox_Material) Skybox_Material->setFloat(kExposure, value);
}

// A strike can be cut off while the exposure is at 3; without this the sky would stay bright.
void Thunder_Controller::onDisable() { setExposure(1); }

void Thunder_Controller::onTriggerStay(engine::Collider& other) {
  if (!isActiveAndEnabled() || !level_names::isNamed(other, kCameraTrigger)) return;
  // A strike cut short by the object going inactive leaves the flag set: the routine decides.
  if (_isRunning && _routine.running()) return;
  // The routine returns at once if the flag is set, so a leftover one is cleared before starting.
  _isRunning = false;
  _routine = startRoutine(thunder());
}

engine::Routine Thunder_Controller::thunder() {
  if (_isRunning) co_return;
  _isRunning = true;
  const int pause = _random.range(20, 29);
  setExposure(3);
  // Bright 0.1 s, normal 0.05 s, bright 0.1 s: the flashes take 0.25 s and the clap follows 1 s
  // later.
  co_await engine::WaitSeconds{0.1};
  setExposure(1);
  co_await engine::WaitSeconds{0.05};
  setExposure(3);
  co_await engine::WaitSeconds{0.1};
  setExposure(1);
  co_await engine::WaitSeconds{1};
  level_audio::playNamed("Thunder_TwoStrikes", 0.5f);
  // The flag stays set through the pause, which is what spaces the strikes: a pause of 24 makes
  // the whole cycle 25.25 s.
  co_await engine::WaitSeconds{static_cast<double>(pause)};
  _isRunning = false;
}
