#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/object/TemplateRef.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "zorvik/services/SoundManagerClass.h"

namespace engine {
class RigidBody;
namespace ui {
class CanvasGroup;
}
}  // namespace engine
class UI_Slides_Controller;

// The world map's two modes: the intro film a new player sees (camera rigs moved, turned
// and shaken on a script, subtitles, music, the volcano and the castle egg's flight) and
// play mode (the play camera, the map's weather and buttons, the start panel). Leaving
// the film at any point stops all of it at once.
class Cinema_Manager : public engine::Component {
  ZK_COMPONENT(Cinema_Manager)

 public:
  static constexpr float kLiftAcceleration = 78;
  static constexpr double kShakeLegSeconds = 0.125;
  static constexpr double kMaskFadeSeconds = 1;

  engine::ObjectHandle Main_Camera;
  engine::ObjectHandle GamePlay_Canvas;
  engine::ObjectHandle UI_Canvas;
  engine::ObjectHandle FilmUiCamera;
  std::vector<engine::ObjectHandle> Camera;
  std::vector<engine::ObjectHandle> Camera_Cylinder;
  std::vector<engine::ObjectHandle> Camera_Main;
  engine::MaterialPtr Worldmap_Skybox, Overclouds_Skybox;
  bool _introFilmRunning = false;
  bool _isRotating = false;
  bool _isDualMotionRunning = false;
  engine::ObjectHandle next_Button;
  bool nextButtonPressed = false;
  engine::ComponentHandle<UI_Slides_Controller> slidesController;
  bool _isTranslatingRotating = false;
  bool _isCameraShaking = false;
  engine::TemplateRef VolcanoExplosionWave, VolcanoShortFlames, VolcanoLongFlames;
  engine::ComponentHandle<engine::RigidBody> CastleEgg;
  engine::TemplateRef CastleEggParticlesPrefab;
  engine::ComponentHandle<engine::ui::CanvasGroup> Fade_In_Out_MaskCG;
  bool _isDefyingGravity = false, _isEggLanding = false;
  engine::ObjectHandle DustStorm, FireEnv, Rain, Snow, LevelsButtons, Clouds_Chapter1, Clouds_Chapter3,
      Clouds_Chapter4;
  bool _isActivatingCamera = false, _isMaskFading = false;
  bool volcInstanciated = false;
  engine::ObjectHandle VolcanoSFX, HorizonClouds;
  engine::ObjectHandle CastleBowl;
  engine::ObjectHandle Fairy_Castle, Fairy_SafingEgg;
  bool _isCinemaActive = false;
  std::vector<SoundManagerClass::Source> AudioSourcesList;
  // Where the volcano's effects appear (their templates' own place when unset).
  engine::ObjectHandle VolcanoCrater;
  // The film's own set (its lands, tower and castle), shown only while the film plays.
  engine::ObjectHandle FilmSet;
  // The map's own interface (level numbers, chapter titles, its panels): off while the film plays.
  engine::ObjectHandle MapInterface;
  // The sky the scene had when the film began: the map's, which its theme keeps tinting.
  engine::MaterialPtr _sceneSky;

  // The scene's manager: the one set, else one found in the world; nullptr (logged) if none.
  static Cinema_Manager* Instance(engine::World& world);
  // The same search without the report, for callers that also run where no map is loaded.
  static Cinema_Manager* find(engine::World& world);

  static void describe(engine::ComponentTypeBuilder<Cinema_Manager>& type);
  void awake() override;
  void fixedUpdate() override;
  void onDestroy() override;

  void Activate_Cinema();
  void Activate_PlayCamera();
  void Next_Action() { nextButtonPressed = true; }
  void escapeButtonAction();
  void Deactivate_PlayCamera();
  void Deactive_CinemaCameras();
  void Deactivate_CinemaUI();
  void HideFairies();
  static void ArraySetActive(const std::vector<engine::ObjectHandle>& _array, bool _value);
  void SetActive_Camera(const engine::ObjectHandle& _cameraGameObject);
  void EnviromentEffects(bool value);

  using Self = engine::ComponentHandle<Cinema_Manager>;
  static engine::Routine Rotate(Self self, engine::ObjectHandle object, engine::Vec3 eulerDegrees,
                                double seconds);
  static engine::Routine Translate_Rotate(Self self, engine::ObjectHandle translateObject,
                                          engine::ObjectHandle rotateObject, engine::Vec3 shift,
                                          engine::Vec3 eulerDegrees, double seconds);
  static engine::Routine Translate_Dual(Self self, engine::ObjectHandle object_1,
                                        engine::ObjectHandle object_2, engine::Vec3 shift_1,
                                        engine::Vec3 shift_2, double seconds);
  static engine::Routine Translate(Self self, engine::ObjectHandle object_1, engine::Vec3 shift_1,
                                   double seconds);
  static engine::Routine Shake_Camera(Self self, engine::ObjectHandle cameraObject, engine::Vec3 shakeVector,
                                      float shakeFactor);
  static engine::Routine WaitForNextButtonPress(Self self);
  static engine::Routine Activate_Camera(Self self, engine::ObjectHandle cameraObject, double fadeTime);
  static engine::Routine FadeCameraMask(Self self, bool in);
  static engine::Routine Landing_Egg(Self self);
  // The leg time of a shake with this factor.
  static double shakeLegSeconds(float shakeFactor);

 private:
  static engine::Routine IntroFilm(Self self);
  static engine::Routine fadeMask(Self self, float from, float to, double seconds);
  void setSky(const engine::MaterialPtr& sky);
  SoundManagerClass::Source startSound(const SoundManagerClass::Clip& clip, engine::MixerGroup group,
                                       float pitch);
  void fadeSound(const SoundManagerClass::Source& source, float to, double seconds);
  void spawn(const engine::TemplateRef& effect);
  engine::SceneObject* rig(std::size_t i) const;
  void stopShake();

  engine::RoutineHandle _shake;
  SoundManagerClass::Source _startMusic, _cracking, _volcanoSfx, _suspense;
};
