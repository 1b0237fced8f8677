#pragma once
// The world map's camera: sits on the carrier object that holds the camera and moves only
// up and down, while the tower's cylinder turns. A one-finger drag scrolls and turns the
// map directly; a release coasts on for two seconds with the speed of the last drag frame
// easing out. The carrier's height picks the chapter's look (tower material, sky tint).
// The fast-forward buttons glide the view back to the latest unlocked level.
#include <array>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "zorvik/map/MapTheme.h"

class Mouse_Controller_Moving_Cam : public engine::Component {
  ZK_COMPONENT(Mouse_Controller_Moving_Cam)

 public:
  static constexpr double kCoastSeconds = 2.0;
  static constexpr double kStartGlideSeconds = 2.0;
  static constexpr double kWholeTowerGlideSeconds = 20.0;
  static constexpr double kStartGlideDelay = 0.5;

  float moveSensitivityX = 0.5f;   // degrees of turn per pixel
  float moveSensitivityY = 0.25f;  // units of height per pixel
  bool reversedDirections = true;
  engine::ObjectHandle Rotate_Cylinder;
  engine::Vec3 Initial_Mouse_Down_Position{0};
  engine::Vec3 Initial_Transform_Position{0};
  engine::Quat Initial_Rotate_Cylinder_Rotation{1, 0, 0, 0};
  bool Mouse_Button_Pressed = false;
  float cameraYMin = 35;
  float cameraYMax = 2548;
  engine::Vec3 End_Cam_Position{0};
  engine::Quat End_Cam_Rotation{1, 0, 0, 0};
  engine::Vec3 Start_Cam_Position{0};
  engine::Quat Start_Cam_Rotation{1, 0, 0, 0};
  bool FF_Up_Activation_Lock = false;
  bool FF_Up_DeActivation_Lock = true;
  bool FF_Down_Activation_Lock = false;
  bool FF_Down_DeActivation_Lock = true;
  bool Enable_Update = false;
  bool _ThemeChanger = true;
  bool _SkyboxChanger = true;
  std::vector<engine::MaterialPtr> assignMaterials;
  engine::MaterialPtr Local_Material;
  engine::MaterialPtr Skybox_Material;
  std::array<engine::Color, 5> chapterTints = MapTheme::defaultTints();
  MapThemeBands bands;
  bool _isInertiaRunning = false;
  double touchBeginTime = 0;
  double touchEndTime = 0;
  engine::Vec3 touchEndPosition{0};
  engine::Quat touchEndRotation{1, 0, 0, 0};
  double _touchDuration = 0;
  float _touchXVector = 0;
  float _touchYVector = 0;
  engine::Vec3 currentTreePosition{0};
  engine::Vec3 previousTreePosition{0};
  engine::Quat currentCylinderRotation{1, 0, 0, 0};
  engine::Quat previousCylinderRotation{1, 0, 0, 0};
  float momentum_Tree_Velocity = 0;
  float momentum_Cylinder_Velocity = 0;
  bool _isLerp_To_LatestUnlocked_LevelRunning = false;
  bool _isLerpToNextUnlockedLevelRunning = false;

  static void describe(engine::ComponentTypeBuilder<Mouse_Controller_Moving_Cam>& type);
  void RegisterController();
  void awake() override;
  void start() override;
  void update() override;
  void onDisable() override;

  void FF_Action();

  // The theme and sky of height y at once (the start view).
  void applyThemeAt(float y);
  // The per-frame blend and hold of material and sky for height y.
  void blendThemeAt(float y);
  // Upper bound of the carrier: the first locked chapter's lock while chapters lock.
  float upperBound() const;
  bool coasting() const { return _isInertiaRunning; }
  bool gliding() const { return _isLerp_To_LatestUnlocked_LevelRunning || _isLerpToNextUnlockedLevelRunning; }

 private:
  using Self = engine::ComponentHandle<Mouse_Controller_Moving_Cam>;
  static engine::Routine startRoutine_(Self self);
  static engine::Routine Inertia(Self self);
  static engine::Routine Lerp_To_LatestUnlocked_Level(Self self);
  static engine::Routine LerpToNextUnlocked_Level(Self self);
  static engine::Routine glide(Self self, engine::Vec3 fromPos, engine::Quat fromRot, double duration,
                               bool Mouse_Controller_Moving_Cam::*running);

  engine::SceneObject* cylinder() const { return Rotate_Cylinder.get(); }
  void stopGlide();
  void stopCoasting();
  void clampHeight();
  void fastForwardButtons();
  bool chapterLockOn() const;
  int latestLevel() const;

  engine::RoutineHandle _glide;
  engine::RoutineHandle _coasting;
  bool _reportedNoMaterials = false;
};
