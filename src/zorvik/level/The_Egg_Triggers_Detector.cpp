/*
 * Tracks what the egg touches and turns it into health, look and gravity changes. Trigger
 * callbacks start an exposure or recovery routine through restart, which first stops whichever was
 * running; both routines move the same currentLerpTime, so a change of direction continues from
 * the point reached. They write the health held by the shared egg manager, and update reads it to
 * decide how the egg ends. The material being blended is shared too, so it is put back to normal
 * when the egg is disabled.
 */
#include "zorvik/level/The_Egg_Triggers_Detector.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/level/PlayPause.h"

namespace {
constexpr std::string_view kFire = "Fire_Collider";
constexpr std::string_view kSnow = "Snow_Collider";
constexpr std::string_view kCrasher = "Crasher_Collider";

// Builds a field reader for one material member, so the three material fields share the same
// lookup through the material library.
auto materialField(engine::MaterialPtr The_Egg_Triggers_Detector::*member) {
  return [member](The_Egg_Triggers_Detector& d, const nlohmann::json& j, engine::FieldContext&,
                  std::string& error) {
    return engine::MaterialLibrary::readField(d.world(), j, d.*member, error);
  };
}
}  // namespace

void The_Egg_Triggers_Detector::describe(engine::ComponentTypeBuilder<The_Egg_Triggers_Detector>& type) {
  using D = The_Egg_Triggers_Detector;
  type.field("Shaking_Start_Frequency", &D::Shaking_Start_Frequency)
      .field("Journey_Time", &D::Journey_Time)
      .custom("NormalMaterial", materialField(&D::NormalMaterial), "material name")
      .custom("FireMaterial", materialField(&D::FireMaterial), "material name")
      .custom("SnowMaterial", materialField(&D::SnowMaterial), "material name");
}

void The_Egg_Triggers_Detector::awake() {
  _Rigidbody = object().getComponent<engine::RigidBody>();
  _Renderer = object().getComponent<engine::MeshRenderer>();
  if (_Renderer) _EggSharedMat = _Renderer->sharedMaterial();
  // Blending the shared material from the normal look must not overwrite that look.
  if (NormalMaterial && NormalMaterial == _EggSharedMat) _normalLook = NormalMaterial->clone();
}

// Always mixes from the normal look rather than from the present one, so t alone sets the result
// and repeated calls do not add up. Does nothing if a material is missing.
void The_Egg_Triggers_Detector::blend(const engine::MaterialPtr& look, float t) {
  const engine::MaterialPtr& normal = _normalLook ? _normalLook : NormalMaterial;
  if (_EggSharedMat && normal && look) _EggSharedMat->lerp(*normal, *look, t);
}

// True while the routines must hold: the game is won or lost, or the clock is stopped. An open
// loading panel holds exposure but not recovery, which passes false.
bool The_Egg_Triggers_Detector::playStopped(bool loadingCounts) const {
  Level_Controller* level = Level_Controller::Instance();
  if (level && (level->isGameOver() || level->isGameWon())) return true;
  Game_Manager* gm = Game_Manager::existing();
  if (!gm) return false;
  if (play_pause::clockStopped(gm)) return true;
  return loadingCounts && gm->Controllers.LoadingPanel && gm->Controllers.LoadingPanel->isActive();
}

void The_Egg_Triggers_Detector::restart(bool fire, bool towards) {
  stopAllRoutines();
  // A routine stopped midway never reaches its own reset, and the new one would return at once if
  // the flag were still set.
  _isRunning = false;
  const engine::MaterialPtr& look = fire ? FireMaterial : SnowMaterial;
  startRoutine(towards ? exposure(look) : recovery(look));
}

void The_Egg_Triggers_Detector::onTriggerStay(engine::Collider& other) {
  if (!isActiveAndEnabled()) return;
  // This callback repeats while the egg stays inside; the flag lets only the first call restart
  // the exposure, until the exit clears it.
  if (level_names::isNamed(other, kFire) && !Run_Once_1) {
    Run_Once_1 = true;
    restart(true, true);
  } else if (level_names::isNamed(other, kSnow) && !Run_Once_2) {
    Run_Once_2 = true;
    restart(false, true);
  }
}

void The_Egg_Triggers_Detector::onTriggerExit(engine::Collider& other) {
  if (!isActiveAndEnabled()) return;
  // Clearing the flag re-arms the next entry and also tells update that this hazard no longer
  // applies.
  if (level_names::isNamed(other, kFire)) {
    Run_Once_1 = false;
    restart(true, false);
  } else if (level_names::isNamed(other, kSnow)) {
    Run_Once_2 = false;
    restart(false, false);
  }
}

void The_Egg_Triggers_Detector::onTriggerEnter(engine::Collider& other) {
  if (!isActiveAndEnabled() || !level_names::isNamed(other, kCrasher)) return;
  // Ends any running blend or drain, so that none keeps writing health or look after the
  // explosion.
  stopAllRoutines();
  engine::log::info("The_Egg_Triggers_Detector : \nCrasher Collider Triggered");
  Level_Controller::_The_Egg_Manager.Explode_Egg();
}

void The_Egg_Triggers_Detector::onCollisionEnter(const engine::Collision&) {
  // An egg without gravity gets it back at its first collision; later collisions return here.
  if (!isActiveAndEnabled() || !_Rigidbody || _Rigidbody->useGravity()) return;
  engine::log::info("The_Egg_Triggers_Detector : \nCollision detected - enabling back gravity");
  _Rigidbody->setUseGravity(true);
}

void The_Egg_Triggers_Detector::update() {
  if (Level_Controller::_The_Egg_Manager.Current_Health > 0) return;
  // The flags say which hazard the egg is in, and so which ending it gets. With neither set, zero
  // health has no effect here.
  if (Run_Once_1)
    Level_Controller::_The_Egg_Manager.Explode_Egg();
  else if (Run_Once_2)
    Level_Controller::_The_Egg_Manager.FreezeCrash_Egg();
}

void The_Egg_Triggers_Detector::onDisable() {
  // The look is shared by every egg: the next egg must start normal.
  blend(NormalMaterial, 0);
}

engine::Routine The_Egg_Triggers_Detector::exposure(engine::MaterialPtr look) {
  if (_isRunning) co_return;
  _isRunning = true;
  const float startHealth = Level_Controller::_The_Egg_Manager.Current_Health;
  // With a start health of 100 and a Journey_Time of 10, 2.5 s of exposure leaves 75.
  while (currentLerpTime < Journey_Time) {
    currentLerpTime += static_cast<float>(time().deltaTime());
    const float t = Journey_Time > 0 ? currentLerpTime / Journey_Time : 1.0f;
    while (playStopped(true)) co_await engine::NextFrame{};
    blend(look, t);
    // The last step usually overshoots Journey_Time; the clamp then gives exactly 0, which update
    // acts on, instead of a negative health.
    Level_Controller::_The_Egg_Manager.Current_Health =
        startHealth + std::clamp(t, 0.0f, 1.0f) * (0 - startHealth);
    co_await engine::NextFrame{};
  }
  _isRunning = false;
  co_await engine::NextFrame{};
}

engine::Routine The_Egg_Triggers_Detector::recovery(engine::MaterialPtr look) {
  if (_isRunning) co_return;
  _isRunning = true;
  while (currentLerpTime > 0) {
    // Unscaled time keeps the recovery's pace independent of the game's time scale.
    currentLerpTime -= static_cast<float>(time().unscaledDeltaTime());
    const float t = Journey_Time > 0 ? currentLerpTime / Journey_Time : 0.0f;
    while (playStopped(false)) co_await engine::NextFrame{};
    blend(look, t);
    // Health is derived from the time left, not from the health at exit: with 5 of 10 s left it is
    // 50.
    Level_Controller::_The_Egg_Manager.Current_Health = 100 - 100 * std::clamp(t, 0.0f, 1.0f);
    co_await engine::NextFrame{};
  }
  // The last step can pass below zero, so the normal look and full health are set outright.
  blend(look, 0);
  Level_Controller::_The_Egg_Manager.Current_Health = 100;
  _isRunning = false;
  co_await engine::NextFrame{};
}

// The axis is taken by value because the routine outlives the call and keeps its own copy across
// the wait.
engine::Routine The_Egg_Triggers_Detector::Shake(std::string _axis) {
  _isShaking = true;
  engine::Vec3 dir{0, 0, 0};
  if (_axis == "x")
    dir = {1, 0, 0};
  else if (_axis == "y")
    dir = {0, 1, 0};
  else if (_axis == "z")
    dir = {0, 0, 1};
  else {
    // Any other axis name applies no force and releases the flag.
    _isShaking = false;
    co_return;
  }
  engine::log::info("The_Egg_Triggers_Detector : \nShaking - {}", _axis == "x"   ? "X"
                                                                  : _axis == "y" ? "Y"
                                                                                 : "Z");
  if (_Rigidbody) _Rigidbody->addForce(dir * 1000.0f);
  // Real seconds, so the opposite push follows after 0.1 s whatever the time scale.
  co_await engine::WaitRealSeconds{0.1};
  if (_Rigidbody) _Rigidbody->addForce(-dir * 1000.0f);
  _isShaking = false;
}
