/*
 * Runs one level from wake-up to time-out, with the static instance as the point other code
 * reaches it through. Waking claims that instance and resets shared state; starting reads the
 * match time and launches the clock routine. From then on fixedUpdate requests an egg whenever
 * The_Egg_Clone is empty, and Spawn_Egg creates it after a delay. A loss destroys the egg, takes a
 * life and holds back the manager's ready-to-spawn flag, which stops both new eggs and the clock
 * until the routine ends.
 */
#include "zorvik/level/Level_Controller.h"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "zorvik/camera/Follow_Active_Bowl.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/economy/LivesPanel_Controller.h"
#include "zorvik/level/GameOver_Panel_Controller.h"
#include "zorvik/guide/FairyHelp_Controller.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/LevelRandom.h"
#include "zorvik/level/LevelTitelPanel_Controller.h"
#include "zorvik/level/PlayPause.h"
#include "zorvik/services/SoundManagerClass.h"

Level_Controller::The_Egg_Manager Level_Controller::_The_Egg_Manager;
Extras_Manager_Class Level_Controller::Extras_Manager;
engine::ComponentHandle<Level_Controller> Level_Controller::s_instance;

namespace {

// The level works with the manager that is there; it never makes one.
Game_Manager* manager() { return Game_Manager::existing(); }

// Accepts a number only if it fills the whole text: "12" gives 12 and "-3" gives -3, but "12a", "
// 5", an empty text and a value too large for long all give nullopt.
std::optional<long> parseWhole(const std::string& text) {
  long value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

// The egg manager holds no link to its controller, so the loss calls go through the live instance
// and do nothing when no level is running.
void Level_Controller::The_Egg_Manager::Destroy_Egg() {
  if (Level_Controller* c = Instance()) c->startLoss(LossKind::Destroy);
}
void Level_Controller::The_Egg_Manager::Explode_Egg() {
  if (Level_Controller* c = Instance()) c->startLoss(LossKind::Explode);
}
void Level_Controller::The_Egg_Manager::FreezeCrash_Egg() {
  if (Level_Controller* c = Instance()) c->startLoss(LossKind::FreezeCrash);
}

// Spawn_Egg schedules Instantiate_The_Egg by its name as text, so the name registered here and the
// one used there have to stay the same.
void Level_Controller::describe(engine::ComponentTypeBuilder<Level_Controller>& type) {
  using L = Level_Controller;
  type.field("Active_Bowl_Number", &L::Active_Bowl_Number)
      .field("Just_Spawned", &L::Just_Spawned)
      .field("IntroText", &L::IntroText)
      .field("cameraGameObject", &L::cameraGameObject)
      .field("Active_Bowl_GameObject", &L::Active_Bowl_GameObject)
      .field("CameraPoint_Transform", &L::CameraPoint_Transform)
      .field("The_Egg_GameObject", &L::The_Egg_GameObject)
      .field("The_Egg", &L::The_Egg)
      .field("SpawnParticlesPrefab", &L::SpawnParticlesPrefab)
      .field("HealthGagePrefab", &L::HealthGagePrefab)
      .field("ShellExplosion1", &L::ShellExplosion1)
      .field("FluidExplosion1", &L::FluidExplosion1)
      .field("EggBreaking1", &L::EggBreaking1)
      .field("PlayCamera", &L::PlayCamera)
      .field("PlayCamera_LerpTime", &L::PlayCamera_LerpTime)
      .field("Lock_2", &L::Lock_2)
      .method("Spawn_Egg", &L::Spawn_Egg)
      .method("Instantiate_The_Egg", &L::Instantiate_The_Egg)
      .method("Update_Camera_Location", &L::Update_Camera_Location)
      .method("Set_The_Egg_Passive", &L::Set_The_Egg_Passive)
      .method("Set_The_Egg_Active", &L::Set_The_Egg_Active)
      .method("Find_ActiveBowl_GameObject", &L::Find_ActiveBowl_GameObject)
      .method("Constrain_The_Egg", &L::Constrain_The_Egg)
      .method("Destroy_The_Egg", &L::Destroy_The_Egg)
      .method("Set_The_Egg_Collision_Y_Position", &L::Set_The_Egg_Collision_Y_Position)
      .method("Enable_Ready_To_Spawn", &L::Enable_Ready_To_Spawn)
      .method("Calculate_The_Egg_Clone_Velocity", &L::Calculate_The_Egg_Clone_Velocity);
}

void Level_Controller::awake() {
  if (Level_Controller* other = s_instance.get(); other && other != this) {
    engine::log::warn("Level_Controller : \na second controller in the scene; its object is removed");
    world().destroy(object());
    // Keeps ready() false, so any callback this duplicate still receives does nothing.
    _broken = true;
    return;
  }
  // Claimed before the camera check, so a controller without a camera still holds the instance;
  // ready() tells the two states apart.
  s_instance = this;
  // The egg's state and the draws belong to this level: nothing from the one before.
  _The_Egg_Manager = The_Egg_Manager{};
  Extras_Manager = Extras_Manager_Class{};
  _random = LevelRandom(LevelRandom::seed());
  if (!PlayCamera) {
    // The level cannot run without its camera: the controller stays inert instead of
    // taking the process down.
    engine::log::error("Level_Controller: PlayCamera not assigned");
    _broken = true;
    setEnabled(false);
    return;
  }
  if (engine::Camera* main = engine::Camera::main(world())) cameraGameObject = main->object().handle();
  const std::string scene = level_names::activeSceneName(world());
  if (auto n = level_names::levelNumberOf(scene))
    ActiveLevelNumber = *n;
  else
    engine::log::error("Level_Controller : \nthe scene name \"{}\" is not \"Level_\" and a number", scene);

  Game_Manager* gm = manager();
  if (gm) {
    // Level_Completed pauses the play timer and levelClock waits for it, so a timer left paused by
    // an earlier level would hold this level's clock still.
    gm->_Timer_Manager.Resume_PlayTimer();
    gm->_Timer_Manager.Resume_MasterTimer();
    // A loss routine cut short by leaving the previous level would otherwise keep
    // spawning switched off here for good.
    gm->setIsReadyToSpawnAnEgg(true);
    if (ActiveLevelNumber == 1 && gm->Controllers.FairyHelp) gm->Controllers.FairyHelp->ShowFairyIcon();
  }
  engine::log::info("Level Controller : \nResetTempLevelValues.");
  // Clears the previous play's results, so they cannot be taken for this one's.
  Data_Vault::tempLevel.score.reset();
  Data_Vault::tempLevel.stars.reset();
  Data_Vault::tempLevel.Status.reset();
  if (gm) gm->levelPlayStarted = true;
}

// False for a duplicate, for a controller without its camera, and once the instance has been
// cleared.
bool Level_Controller::ready() const { return !_broken && s_instance.get() == this; }

Level_Controller::~Level_Controller() = default;

// Each early return leaves RemainingMatchTime as it was, 0 by default. isGameOver() then holds, so
// fixedUpdate spawns no egg, and the clock is not started.
void Level_Controller::start() {
  if (!ready()) return;
  Game_Manager* gm = manager();
  if (gm) gm->Change_First_Launch_State();
  IntroText = level_names::activeSceneName(world());

  const auto& levels = Data_Vault::playerData.levelDetails;
  // Level numbers start at 1 and the record's entries at 0. An unreadable scene name leaves
  // ActiveLevelNumber at 0, which becomes -1 here and is rejected.
  const int index = ActiveLevelNumber - 1;
  if (index < 0 || index >= static_cast<int>(levels.size())) {
    engine::log::error("Level_Controller : \nthe player record has no entry for level {}", ActiveLevelNumber);
    return;
  }
  const std::string text = levels[static_cast<std::size_t>(index)].matchTime.value_or("");
  auto minutes = parseWhole(text);
  if (!minutes || *minutes < 0) {
    engine::log::error("Level_Controller : \nmatchTime of level {} is not a whole number: \"{}\"",
                       ActiveLevelNumber, text);
    return;
  }
  Remaining_Minutes = static_cast<int>(*minutes);
  // Minutes become seconds, so a matchTime of 3 gives 180. This must be set before the clock
  // starts, or its first round would find no time left and open the game-over panel.
  RemainingMatchTime = *minutes * 60;

  startRoutine(levelClock());
  if (LevelTitelPanel_Controller* title = gm ? gm->Controllers.LevelTitelPanel.get() : nullptr)
    title->Activate();
  if (gm && gm->SoundManager) gm->SoundManager->playLevelSounds(ActiveLevelNumber);
}

// Only the registered controller may act here; otherwise removing a duplicate would silence the
// running level and mark it as not started.
void Level_Controller::onDisable() {
  if (s_instance.get() != this) return;
  if (Game_Manager* gm = Game_Manager::existing()) {
    if (gm->SoundManager) gm->SoundManager->stopLevelSounds();
    gm->levelPlayStarted = false;
  }
}

void Level_Controller::onDestroy() {
  // A duplicate being removed must not clear the instance held by the live controller.
  if (s_instance.get() == this) s_instance.reset();
}

// Runs on each physics step, so Spawn_Egg is called repeatedly during the spawn delay; Lock_2
// turns the extra calls away.
void Level_Controller::fixedUpdate() {
  if (!ready()) return;
  engine::SceneObject* bowl = Active_Bowl_GameObject.get();
  if (The_Egg_Clone && Just_Spawned && bowl) {
    // The falling new egg stays above a moving bowl.
    engine::Transform& egg = The_Egg_Clone->transform();
    const engine::Vec3 p = egg.position();
    const engine::Vec3 b = bowl->transform().position();
    // Only x and z follow the bowl: an egg at (1, 5, 2) over a bowl at (4, 0, 3) moves to (4, 5,
    // 3), leaving its fall to physics.
    egg.setPosition({b.x, p.y, b.z});
  }
  if (Spawn_Particles_Clone && bowl)
    Spawn_Particles_Clone->transform().setPosition(bowl->transform().position());

  Game_Manager* gm = manager();
  if (!The_Egg_Clone && !isGameOver() && !Won_Flag && gm && gm->isReadyToSpawnAnEgg()) Spawn_Egg();
}

int Level_Controller::Remaining_Lives() {
  auto lives = parseWhole(Data_Vault::playerData.remainingLives.value_or(""));
  return lives ? static_cast<int>(*lives) : -1;
}

// Compares lives with 0 exactly, so an unreadable record (-1) does not end the game.
bool Level_Controller::isGameOver() const { return RemainingMatchTime <= 0 || Remaining_Lives() == 0; }

// A null argument empties the matching handle. Active_Bowl_Number is not touched, unlike in
// Set_Active_Bowl.
void Level_Controller::Update_Active_Bowl_And_CameraPoint(engine::SceneObject* _object1,
                                                          engine::SceneObject* _object2) {
  if (Game_Manager* gm = Game_Manager::existing()) {
    if (!Active_Bowl_GameObject) gm->DebugLog("Active_Bowl_GameObject is null");
    if (!CameraPoint_Transform) gm->DebugLog("CameraPoint_Transform is null");
  }
  Active_Bowl_GameObject = _object1 ? _object1->handle() : engine::ObjectHandle();
  CameraPoint_Transform = _object2 ? _object2->handle() : engine::ObjectHandle();
}

void Level_Controller::Update_Camera_Location() {
  if (PlayCamera) PlayCamera->Update_Location();
}

// Gravity and forces no longer move the egg, so other code can place it; Set_The_Egg_Active undoes
// this.
void Level_Controller::Set_The_Egg_Passive() {
  if (!The_Egg_Clone) return;
  The_Egg_Clone->setUseGravity(false);
  The_Egg_Clone->setKinematic(true);
}

void Level_Controller::Set_The_Egg_Active() {
  if (!The_Egg_Clone) return;
  The_Egg_Clone->setUseGravity(true);
  The_Egg_Clone->setKinematic(false);
  // Also lifts the rotation freeze set by Constrain_The_Egg.
  The_Egg_Clone->setConstraints(engine::kConstraintsNone);
}

// First half of a spawn: shows the particles and schedules the egg itself. It does nothing while
// an earlier request is pending or while The_Egg_GameObject names a live object.
void Level_Controller::Spawn_Egg() {
  if (Lock_2 != "OFF" || The_Egg_GameObject) return;
  if (engine::SceneObject* bowl = Active_Bowl_GameObject.get()) {
    const engine::Vec3 at = bowl->transform().position();
    const engine::Quat turn = _random.rotation();
    if (SpawnParticlesPrefab)
      if (engine::SceneObject* fx = world().instantiate(SpawnParticlesPrefab, &at, &turn)) {
        fx->setName("eggSpawn_particlesClone");
        Spawn_Particles_Clone = fx->handle();
      }
  }
  // The delay is one second of game time at normal speed and shrinks with the time scale.
  invoke("Instantiate_The_Egg", time().timeScale());
  Just_Spawned = true;
  // Holds until Instantiate_The_Egg has made the egg. Without it, every physics step of the delay
  // would schedule another one.
  Lock_2 = "ON";
}

// Second half of a spawn. The bowl is looked up again because it may have changed or gone during
// the delay; the egg appears at the spawn point of whichever bowl is active now.
void Level_Controller::Instantiate_The_Egg() {
  _The_Egg_Manager.Current_Health = 100;
  engine::SceneObject* bowl = Active_Bowl_GameObject.get();
  engine::SceneObject* spawnPoint =
      bowl ? Game_Manager::getChildGameObject(bowl, level_names::kEggSpawnPoint) : nullptr;
  if (!spawnPoint) {
    if (!bowl) engine::log::error("Level_Controller : \nno active bowl to spawn an egg in");
    return;
  }
  The_Egg_New_Position = spawnPoint->transform().position();
  The_Egg_New_Rotation = _random.rotation();
  engine::SceneObject* egg = world().instantiate(The_Egg, &The_Egg_New_Position, &The_Egg_New_Rotation);
  if (!egg) {
    engine::log::error("Level_Controller : \nthe egg template \"{}\" cannot be built", The_Egg.name);
    return;
  }
  egg->setName(std::string(level_names::kEgg));
  auto* body = egg->getComponent<engine::RigidBody>();
  if (!body) {
    engine::log::error("Level_Controller : \nthe egg template \"{}\" has no RigidBody", The_Egg.name);
    // Without a body The_Egg_Clone could not refer to this object, and it would stay in the scene
    // with nothing tracking it.
    world().destroy(*egg);
    return;
  }
  // From here fixedUpdate sees an egg and asks for no more. The handle names the body, so code
  // that needs the object goes through it.
  The_Egg_Clone = body;
  ++_eggsCreated;
  // A new egg may be launched once it rests in a bowl or a cannon, not while it falls in.
  _The_Egg_Manager.Disable_Firing();
  if (HealthGagePrefab) {
    const engine::Quat turn = bowl->transform().rotation();
    const engine::Vec3 at = egg->transform().position();
    if (engine::SceneObject* gauge = world().instantiate(HealthGagePrefab, &at, &turn))
      Health_Gage_Clone = gauge->handle();
  }
  // Released only after The_Egg_Clone is set, so there is no moment when both the lock and the egg
  // are missing and a second spawn could slip in.
  Lock_2 = "OFF";
}

void Level_Controller::Set_Active_Bowl(engine::SceneObject* _Object, int New_Number) {
  Active_Bowl_GameObject = _Object ? _Object->handle() : engine::ObjectHandle();
  Active_Bowl_Number = New_Number;
}

// Looks for the bowl directly under its numbered node, then under that node's "Cylinder" child. If
// neither path exists the handle is emptied, not left on the previous bowl.
void Level_Controller::Find_ActiveBowl_GameObject() {
  const std::string base = std::string(level_names::kBowlsPath) + std::to_string(Active_Bowl_Number);
  engine::SceneObject* found = world().findByPath(base + "/" + std::string(level_names::kBowlWithColliders));
  if (!found) found = world().findByPath(base + "/Cylinder/" + std::string(level_names::kBowlWithColliders));
  if (!found) engine::log::warn("Level_Controller : \nCan't find activebowl gameobject");
  Active_Bowl_GameObject = found ? found->handle() : engine::ObjectHandle();
}

void Level_Controller::Constrain_The_Egg() {
  if (The_Egg_Clone) The_Egg_Clone->setConstraints(engine::kFreezeRotation);
}

// Changes future eggs only; the live egg keeps its setting, which Set_The_Egg_Passive and
// Set_The_Egg_Active control.
void Level_Controller::Set_The_Egg_Kinematic(bool value) {
  engine::log::info("Level_Controller : \nI am here...");
  // The flag goes on the template itself, so every egg built from it from now on has it.
  auto* engine = world().service<engine::Engine>();
  const nlohmann::json* source = engine ? engine->templates().find(The_Egg.name) : nullptr;
  if (!source) {
    engine::log::error("Level_Controller : \nthe egg template \"{}\" is not loaded", The_Egg.name);
    return;
  }
  // The stored template is read-only here, so a copy is edited and registered under the same name.
  // Nothing is registered unless a RigidBody was found.
  nlohmann::json changed = *source;
  bool found = false;
  if (auto components = changed.find("components"); components != changed.end() && components->is_array())
    for (auto& component : *components)
      if (component.is_object() && component.value("type", "") == "RigidBody") {
        component["isKinematic"] = value;
        found = true;
        break;
      }
  if (!found) {
    engine::log::error("Level_Controller : \nthe egg template \"{}\" has no RigidBody", The_Egg.name);
    return;
  }
  engine->templates().addTemplate(The_Egg.name, changed.dump());
}

// Removes the egg without a loss: no life is taken, no loss is counted and the health gauge is
// left alone. fixedUpdate may then request a new egg.
void Level_Controller::Destroy_The_Egg() {
  if (The_Egg_Clone) world().destroy(The_Egg_Clone->object());
}

void Level_Controller::Set_The_Egg_Collision_Y_Position() {
  if (The_Egg_Clone)
    The_Egg_Clone_Collision_With_Trigger_Y_Position = The_Egg_Clone->transform().position().y;
}

void Level_Controller::Enable_Ready_To_Spawn() {
  if (Game_Manager* gm = manager()) gm->setIsReadyToSpawnAnEgg(true);
}

// Takes velocity from the change in position between two calls: 0.5 units in 0.02 seconds gives 25
// units per second. It has to be called once per frame, since it divides by the frame's time.
void Level_Controller::Calculate_The_Egg_Clone_Velocity() {
  if (!The_Egg_Clone) return;
  // The old position must be saved before the next line overwrites it, or the difference would be
  // zero.
  The_Egg_Clone_Ref_Previous_Position = The_Egg_Clone_Ref_Current_Position;
  The_Egg_Clone_Ref_Current_Position = The_Egg_Clone->transform().position();
  Time_Shift = static_cast<float>(time().deltaTime());
  // A frame without time (time scale 0) has no velocity to tell; keep the last one.
  if (Time_Shift > 0)
    The_Egg_Clone_Velocity =
        (The_Egg_Clone_Ref_Current_Position - The_Egg_Clone_Ref_Previous_Position) / Time_Shift;
}

// Any unit other than the two exact, case-sensitive names gives 0.
int Level_Controller::Remaining_Time(const std::string& unit) const {
  if (unit == "Minutes") return Remaining_Minutes;
  if (unit == "Seconds") return Remaining_Seconds;
  return 0;
}

void Level_Controller::startLoss(LossKind kind) {
  if (!ready() || !The_Egg_Clone) return;
  // The egg that won may still roll off somewhere; a won level costs no life.
  if (Won_Flag) {
    engine::log::info("Level_Controller : \nthe level is won; the egg is not lost");
    return;
  }
  const engine::SlotId egg = The_Egg_Clone->object().id();
  // The flag covers a loss in progress; the id covers the same egg being reported again after the
  // routine has ended.
  if (_isLossRunning || egg == _lostEgg) {
    engine::log::info("Level_Controller : \nthe egg is already being lost; a second cause is ignored");
    return;
  }
  // Set before the routine starts, because the routine clears the flag at its end and that reset
  // has to come last.
  _isLossRunning = true;
  _lostEgg = egg;
  ++_eggsLost;
  startRoutine(lossRoutine(kind));
}

// The gauge is a separate object, so it has to be removed along with the egg.
void Level_Controller::destroyLiveEgg() {
  if (The_Egg_Clone) world().destroy(The_Egg_Clone->object());
  if (Health_Gage_Clone) world().destroy(*Health_Gage_Clone);
}

// All kinds remove the egg and take a life. Explode and FreezeCrash also show an effect and wait,
// while Destroy goes straight on to allow the next egg.
engine::Routine Level_Controller::lossRoutine(LossKind kind) {
  Game_Manager* gm = manager();
  // Blocks spawning before the egg is destroyed; otherwise fixedUpdate would replace it during the
  // wait. levelClock checks the same flag, so a loss costs no match time beyond the second already
  // running.
  if (gm) gm->setIsReadyToSpawnAnEgg(false);
  // Read before the egg is destroyed, since the explosion needs the place afterwards.
  const engine::Vec3 eggAt = The_Egg_Clone ? The_Egg_Clone->transform().position() : engine::Vec3{0, 0, 0};
  destroyLiveEgg();
  if (kind != LossKind::Destroy) engine::log::info("Level_Controller : \nThe_Egg_Clone Destroyed !");
  // Taking a life is one step of the lives panel, so there is nothing to wait for after it.
  if (LivesPanel_Controller* lives = gm ? gm->Controllers.LivesPanel.get() : nullptr)
    lives->Lose_Life();
  else
    engine::log::warn("Level_Controller : \nthe lives panel is not registered; the egg costs no life");

  if (kind != LossKind::Destroy) {
    engine::Camera* cam = engine::Camera::main(world());
    const engine::Quat turn = cam ? cam->transform().rotation() : engine::Quat{1, 0, 0, 0};
    if (kind == LossKind::Explode) {
      // One unit above where the egg was.
      const engine::Vec3 at = eggAt + engine::Vec3{0, 1, 0};
      if (ShellExplosion1) world().instantiate(ShellExplosion1, &at, &turn);
      if (FluidExplosion1) world().instantiate(FluidExplosion1, &at, &turn);
    } else if (engine::SceneObject* bowl = Active_Bowl_GameObject.get()) {
      const engine::Vec3 at = bowl->transform().position();
      // The effect becomes a child of the bowl, so it moves along with it. Without an active bowl
      // nothing is shown, but the wait below still applies.
      if (EggBreaking1)
        if (engine::SceneObject* fx = world().instantiate(EggBreaking1, &at, &turn)) fx->setParent(bowl);
    }
    // Real seconds, so a changed time scale does not stretch or shorten the pause.
    co_await engine::WaitRealSeconds{3};
  }
  // The manager is fetched again because the one found before the wait may be gone.
  if (Game_Manager* m = manager()) m->setIsReadyToSpawnAnEgg(true);
  _isLossRunning = false;
}

// Each round passes the waits in order, shows the time, takes off one second and sleeps for one.
// The time is shown before the subtraction, so a level of 60 seconds starts at "1 : 0" and shows
// "0 : 59" a second later.
engine::Routine Level_Controller::levelClock() {
  // A second clock on the same controller would take two seconds off for each real one, so it ends
  // after a frame.
  if (_isCountDownTimerRunning) {
    co_await engine::NextFrame{};
    co_return;
  }
  _isCountDownTimerRunning = true;
  for (;;) {
    // Every wait may outlive the manager: it is looked up again after each frame.
    Game_Manager* gm = nullptr;
    while (!(gm = manager()) || !gm->_Timer_Manager._isPlayTimerEnabled) co_await engine::NextFrame{};
    while (play_pause::paused(manager())) co_await engine::NextFrame{};
    // The fairy's help shows its dimming background for as long as it runs.
    while (!(gm = manager()) || (gm->Controllers.FairyHelp && gm->Controllers.FairyHelp->backgroundShowing()))
      co_await engine::NextFrame{};
    const long minutes = static_cast<long>(RemainingMatchTime / 60);
    const long seconds = static_cast<long>(RemainingMatchTime % 60);
    // Seconds are not padded: 125 seconds left reads "2 : 5".
    gm->_Timer_Manager._timerText = fmt::format("{} : {}", minutes, seconds);
    // Time-out holds the clock here and reopens the panel whenever it is found closed. The loop
    // ends only if RemainingMatchTime is raised from elsewhere, after which the countdown goes on.
    while (RemainingMatchTime <= 0) {
      gm = manager();
      GameOver_Panel_Controller* over = gm ? gm->Controllers._GameOver_Panel_Controller.get() : nullptr;
      if (over && !over->isOpen()) {
        over->Activate_NoMoreTime();
      } else if (!over && !_gameOverPanelWarned) {
        engine::log::warn(
            "Level_Controller : \nthe game-over panel is not registered; the time out is not shown");
        // This loop runs every frame, so the flag limits the warning to one per controller.
        _gameOverPanelWarned = true;
      }
      co_await engine::NextFrame{};
    }
    while (!(gm = manager()) || !gm->isReadyToSpawnAnEgg()) co_await engine::NextFrame{};
    RemainingMatchTime -= 1;
    co_await engine::WaitRealSeconds{1};
  }
}
