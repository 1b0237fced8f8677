#pragma once
// The hub of level play, one per level scene: reads the level number from the scene name,
// runs the level clock, spawns the player's egg into the active bowl, tracks the active
// bowl and the play camera's point, holds the current egg's health and launch flag, and
// runs the three ways an egg is lost.
#include <cstdint>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/object/TemplateRef.h"
#include "engine/physics/RigidBody.h"
#include "zorvik/camera/Follow_Active_Bowl.h"
#include "zorvik/level/Extras_Manager_Class.h"
#include "zorvik/level/LevelRandom.h"

class Level_Controller : public engine::Component {
  ZK_COMPONENT(Level_Controller)

 public:
  // State of the current egg; one static instance, replaced when a level wakes.
  class The_Egg_Manager {
   public:
    float Current_Health = 100;
    bool canFire() const { return _canFire; }
    void Enable_Firing() { _canFire = true; }
    void Disable_Firing() { _canFire = false; }
    void Destroy_Egg();
    void Explode_Egg();
    void FreezeCrash_Egg();

   private:
    bool _canFire = true;
  };

  enum class LossKind { Destroy, Explode, FreezeCrash };

  static void describe(engine::ComponentTypeBuilder<Level_Controller>& type);

  // The single live controller; nullptr when no level is running.
  static Level_Controller* Instance() { return s_instance.get(); }
  static The_Egg_Manager _The_Egg_Manager;
  // The power-ups' effects in this level; replaced when a level wakes.
  static Extras_Manager_Class Extras_Manager;

  int Active_Bowl_Number = 1;
  bool Just_Spawned = false;
  std::string IntroText;
  engine::ObjectHandle cameraGameObject;
  engine::ObjectHandle Active_Bowl_GameObject;
  engine::ObjectHandle CameraPoint_Transform;
  engine::ObjectHandle The_Egg_GameObject;
  engine::Vec3 The_Egg_Clone_Ref_Current_Position{0, 0, 0};
  engine::Vec3 The_Egg_Clone_Ref_Previous_Position{0, 0, 0};
  engine::TemplateRef The_Egg;
  engine::Vec3 The_Egg_Clone_Velocity{0, 0, 0};
  engine::TemplateRef SpawnParticlesPrefab;
  engine::TemplateRef HealthGagePrefab;
  engine::ComponentHandle<engine::RigidBody> The_Egg_Clone;
  engine::ObjectHandle Health_Gage_Clone;
  engine::TemplateRef ShellExplosion1;
  engine::TemplateRef FluidExplosion1;
  engine::TemplateRef EggBreaking1;
  engine::ComponentHandle<Follow_Active_Bowl> PlayCamera;
  float PlayCamera_LerpTime = 2;
  float Time_Shift = 0;
  int Remaining_Minutes = 0;
  int Remaining_Seconds = 0;
  engine::ObjectHandle Spawn_Particles_Clone;
  std::string Lock_2 = "OFF";
  engine::Vec3 The_Egg_New_Position{0, 0, 0};
  engine::Quat The_Egg_New_Rotation{1, 0, 0, 0};
  bool Won_Flag = false;
  float The_Egg_Clone_Collision_With_Trigger_Y_Position = 0;
  int ActiveLevelNumber = 0;
  bool _isCountDownTimerRunning = false;
  std::int64_t RemainingMatchTime = 0;  // whole seconds left on the level clock

  bool isGameOver() const;
  bool isGameWon() const { return Won_Flag; }
  // Lives left in the player record (what the lives panel shows); -1 when unreadable.
  static int Remaining_Lives();

  void Update_Active_Bowl_And_CameraPoint(engine::SceneObject* _object1, engine::SceneObject* _object2);
  void Update_Camera_Location();
  void Set_The_Egg_Passive();
  void Set_The_Egg_Active();
  void Spawn_Egg();
  void Instantiate_The_Egg();

  void Set_Active_Bowl(engine::SceneObject* _Object, int New_Number);
  int Get_Active_Bowl_Num() const { return Active_Bowl_Number; }
  void Find_ActiveBowl_GameObject();
  void Constrain_The_Egg();
  void Set_The_Egg_Kinematic(bool value);
  void Destroy_The_Egg();
  void Set_The_Egg_Collision_Y_Position();
  void Enable_Ready_To_Spawn();
  void Calculate_The_Egg_Clone_Velocity();
  int Remaining_Time(const std::string& unit) const;

  // Starts a loss routine for the live egg. A second request for the same egg (two causes
  // in one step, or a trigger reporting the egg while it goes) is ignored: one egg, one life.
  void startLoss(LossKind kind);
  bool lossRunning() const { return _isLossRunning; }
  // Spawns scheduled and eggs created so far in this level (read by tools and tests).
  int eggsCreated() const { return _eggsCreated; }
  int eggsLost() const { return _eggsLost; }
  // The level's random draws, started afresh from LevelRandom::seed() when the level wakes.
  LevelRandom& random() { return _random; }

  void awake() override;
  void start() override;
  void fixedUpdate() override;
  void onDisable() override;
  void onDestroy() override;
  ~Level_Controller() override;

 private:
  engine::Routine levelClock();
  engine::Routine lossRoutine(LossKind kind);
  bool ready() const;  // the wake-up step found what the level needs
  void destroyLiveEgg();

  // Reads as empty once the controller is destroyed; also cleared when it goes, which
  // includes its whole world being torn down, so it never names a world that is gone.
  static engine::ComponentHandle<Level_Controller> s_instance;
  bool _broken = false;
  bool _isLossRunning = false;
  engine::SlotId _lostEgg;
  int _eggsCreated = 0;
  int _eggsLost = 0;
  bool _gameOverPanelWarned = false;
  LevelRandom _random;
};
