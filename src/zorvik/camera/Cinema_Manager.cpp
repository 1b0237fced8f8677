/*
 * Switches the world map between its intro film and play mode, and holds the scene wiring both
 * need. awake resolves the parts that scene data doesn't name, Activate_Cinema saves the current
 * sky, shows the film set and starts the IntroFilm routine, and Activate_PlayCamera undoes all of
 * that from whatever point the film has reached. The film's routines share this object's flags,
 * sound list and shake handle, so leaving the film has to reset them together. The sound, sky and
 * effect helpers here are called from the film script and do nothing when their service or target
 * is absent.
 */
#include "zorvik/camera/Cinema_Manager.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/RenderSettings.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "zorvik/camera/EscapeCinema_Panel_Controller.h"
#include "zorvik/camera/UI_Slides_Controller.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/ui/StartGamePanel_Controller.h"

using engine::Vec3;

namespace {

// Filled by awake or by a successful find, and emptied by onDestroy. Users must test get() for
// null before use.
engine::ComponentHandle<Cinema_Manager> s_instance;

engine::SceneObject* childNamed(engine::SceneObject* from, const char* name) {
  return from ? Game_Manager::getChildGameObject(from, name) : nullptr;
}

// Skips a handle that resolves to no object, so a scene may leave optional parts unset.
void setActive(const engine::ObjectHandle& o, bool active) {
  if (engine::SceneObject* s = o.get()) s->setActive(active);
}

}  // namespace

void Cinema_Manager::describe(engine::ComponentTypeBuilder<Cinema_Manager>& type) {
  // Builds a reader for one skybox member. The inner lambda copies the member pointer, because it
  // is used after this outer call has returned.
  auto sky = [](engine::MaterialPtr Cinema_Manager::*field) {
    return [field](Cinema_Manager& c, const nlohmann::json& j, engine::FieldContext&, std::string& error) {
      return engine::MaterialLibrary::readField(c.world(), j, c.*field, error);
    };
  };
  // These strings are the names by which scene data reaches the members, so renaming one breaks
  // the scenes that use it. Camera_Cylinder, Camera_Main, next_Button and slidesController are
  // left out because awake derives them.
  type.field("Main_Camera", &Cinema_Manager::Main_Camera)
      .field("GamePlay_Canvas", &Cinema_Manager::GamePlay_Canvas)
      .field("UI_Canvas", &Cinema_Manager::UI_Canvas)
      .field("FilmUiCamera", &Cinema_Manager::FilmUiCamera)
      .field("Camera", &Cinema_Manager::Camera)
      .custom("Worldmap_Skybox", sky(&Cinema_Manager::Worldmap_Skybox))
      .custom("Overclouds_Skybox", sky(&Cinema_Manager::Overclouds_Skybox))
      .field("VolcanoExplosionWave", &Cinema_Manager::VolcanoExplosionWave)
      .field("VolcanoShortFlames", &Cinema_Manager::VolcanoShortFlames)
      .field("VolcanoLongFlames", &Cinema_Manager::VolcanoLongFlames)
      .field("CastleEgg", &Cinema_Manager::CastleEgg)
      .field("CastleEggParticlesPrefab", &Cinema_Manager::CastleEggParticlesPrefab)
      .field("Fade_In_Out_MaskCG", &Cinema_Manager::Fade_In_Out_MaskCG)
      .field("DustStorm", &Cinema_Manager::DustStorm)
      .field("FireEnv", &Cinema_Manager::FireEnv)
      .field("Rain", &Cinema_Manager::Rain)
      .field("Snow", &Cinema_Manager::Snow)
      .field("LevelsButtons", &Cinema_Manager::LevelsButtons)
      .field("Clouds_Chapter1", &Cinema_Manager::Clouds_Chapter1)
      .field("Clouds_Chapter3", &Cinema_Manager::Clouds_Chapter3)
      .field("Clouds_Chapter4", &Cinema_Manager::Clouds_Chapter4)
      .field("VolcanoSFX", &Cinema_Manager::VolcanoSFX)
      .field("HorizonClouds", &Cinema_Manager::HorizonClouds)
      .field("CastleBowl", &Cinema_Manager::CastleBowl)
      .field("Fairy_Castle", &Cinema_Manager::Fairy_Castle)
      .field("Fairy_SafingEgg", &Cinema_Manager::Fairy_SafingEgg)
      .field("VolcanoCrater", &Cinema_Manager::VolcanoCrater)
      .field("FilmSet", &Cinema_Manager::FilmSet)
      .field("MapInterface", &Cinema_Manager::MapInterface)
      .method("Activate_Cinema", &Cinema_Manager::Activate_Cinema)
      .method("Activate_PlayCamera", &Cinema_Manager::Activate_PlayCamera)
      .method("Next_Action", &Cinema_Manager::Next_Action)
      .method("escapeButtonAction", &Cinema_Manager::escapeButtonAction);
}

Cinema_Manager* Cinema_Manager::find(engine::World& world) {
  // The cached manager counts only if it belongs to the world asked about; otherwise the roots are
  // searched and the first match replaces the cache.
  if (Cinema_Manager* c = s_instance.get(); c && &c->world() == &world) return c;
  for (engine::SceneObject* root : world.roots())
    if (auto* c = root->getComponentInChildren<Cinema_Manager>(true)) {
      s_instance = c;
      return c;
    }
  return nullptr;
}

Cinema_Manager* Cinema_Manager::Instance(engine::World& world) {
  Cinema_Manager* c = find(world);
  if (!c) engine::log::error("Cinema_Manager : \ncan't set cinema_manager instance");
  return c;
}

void Cinema_Manager::awake() {
  s_instance = this;
  // A registered game canvas overrides the GamePlay_Canvas read from the scene; without one the
  // scene's value stays.
  if (Game_Manager* m = Game_Manager::Instance())
    if (engine::Component* canvas = m->Controllers.GameCanvas.getBase())
      GamePlay_Canvas = canvas->object().handle();
  if (engine::SceneObject* b = childNamed(UI_Canvas.get(), "Next_Button")) {
    next_Button = b->handle();
    // Hidden until WaitForNextButtonPress shows it, so the button appears only while the film is
    // waiting for it.
    b->setActive(false);
  }
  if (engine::SceneObject* s = childNamed(UI_Canvas.get(), "Slides"))
    slidesController = s->getComponent<UI_Slides_Controller>();
  Camera_Cylinder.clear();
  Camera_Main.clear();
  // Both lists stay parallel to Camera: a rig without a \"Cylinder\" or \"Main Camera\" child
  // still pushes an empty handle. Skipping it would shift later entries, and the film would turn
  // rig 4's cylinder while showing rig 3.
  for (const auto& rigHandle : Camera) {
    engine::SceneObject* cylinder = childNamed(rigHandle.get(), "Cylinder");
    engine::SceneObject* lens = childNamed(rigHandle.get(), "Main Camera");
    Camera_Cylinder.push_back(cylinder ? cylinder->handle() : engine::ObjectHandle{});
    Camera_Main.push_back(lens ? lens->handle() : engine::ObjectHandle{});
  }
}

void Cinema_Manager::onDestroy() {
  // Clears the cache only if it still points here, so destroying an old manager can't drop a newer
  // one that has registered since.
  if (s_instance.get() == this) s_instance.reset();
}

void Cinema_Manager::fixedUpdate() {
  // The film raises this flag while the castle egg should rise. The lift is added again on every
  // physics step for as long as the flag is set.
  if (!_isDefyingGravity) return;
  if (engine::RigidBody* egg = CastleEgg.get())
    egg->addForce({0, kLiftAcceleration, 0}, engine::ForceMode::Acceleration);
}

// ---- switches ----

engine::SceneObject* Cinema_Manager::rig(std::size_t i) const {
  return i < Camera.size() ? Camera[i].get() : nullptr;
}

void Cinema_Manager::Deactivate_PlayCamera() { setActive(Main_Camera, false); }
void Cinema_Manager::Deactive_CinemaCameras() { ArraySetActive(Camera, false); }
void Cinema_Manager::Deactivate_CinemaUI() { setActive(UI_Canvas, false); }

void Cinema_Manager::HideFairies() {
  setActive(Fairy_Castle, false);
  setActive(Fairy_SafingEgg, false);
}

void Cinema_Manager::ArraySetActive(const std::vector<engine::ObjectHandle>& _array, bool _value) {
  for (const auto& o : _array) setActive(o, _value);
}

// Makes one rig the sole active one in Camera. The target is passed over in the loop, so it isn't
// switched off and on again if already active, and it is activated even if it isn't in the list.
void Cinema_Manager::SetActive_Camera(const engine::ObjectHandle& _cameraGameObject) {
  for (const auto& o : Camera)
    if (!(o == _cameraGameObject)) setActive(o, false);
  setActive(_cameraGameObject, true);
}

// True is the play-mode setting: weather, clouds and level buttons on, castle egg and bowl off.
// False, used for the film, is the exact reverse.
void Cinema_Manager::EnviromentEffects(bool value) {
  for (const auto* o : {&DustStorm, &FireEnv, &Rain, &Snow, &LevelsButtons, &Clouds_Chapter1,
                        &Clouds_Chapter3, &Clouds_Chapter4, &VolcanoSFX, &HorizonClouds})
    setActive(*o, value);
  if (engine::RigidBody* egg = CastleEgg.get()) egg->object().setActive(!value);
  setActive(CastleBowl, !value);
}

void Cinema_Manager::setSky(const engine::MaterialPtr& sky) {
  if (auto* settings = world().service<engine::RenderSettings>()) settings->skybox = sky;
}

void Cinema_Manager::spawn(const engine::TemplateRef& effect) {
  if (!effect) return;
  engine::SceneObject* crater = VolcanoCrater.get();
  // Without a crater the position is passed as null, which leaves the effect at its template's own
  // place.
  const Vec3 at = crater ? crater->transform().position() : Vec3{};
  world().instantiate(effect, crater ? &at : nullptr);
}

void Cinema_Manager::escapeButtonAction() {
  Game_Manager* m = Game_Manager::existing();
  if (EscapeCinema_Panel_Controller* panel =
          m ? m->Controllers._EscapeCinema_Panel_Controller.get() : nullptr)
    panel->Activate();
  else
    engine::log::warn("Cinema_Manager : \nno escape panel registered");
}

// ---- the two modes ----

void Cinema_Manager::Activate_Cinema() {
  // Saved only on the way in from play mode. The film changes the skybox as it runs, so a repeated
  // call would otherwise store a film sky as the map's.
  if (!_isCinemaActive)
    if (auto* settings = world().service<engine::RenderSettings>()) _sceneSky = settings->skybox;
  Deactivate_PlayCamera();
  setActive(MapInterface, false);
  setActive(FilmSet, true);
  setActive(UI_Canvas, true);
  setActive(FilmUiCamera, true);
  if (!Camera.empty()) SetActive_Camera(Camera[0]);
  EnviromentEffects(false);
  HideFairies();
  // IntroFilm returns at once if a film is already running, so calling this twice doesn't start
  // two.
  startRoutine(IntroFilm(Self(this)));
  _isCinemaActive = true;
}

// Reached from the escape panel's Yes_Action and from Activate_Camera when its target is
// Main_Camera. It doesn't test _isCinemaActive, so it can also enter play mode when no film has
// run.
void Cinema_Manager::Activate_PlayCamera() {
  setActive(GamePlay_Canvas, true);
  setActive(MapInterface, true);
  // Must come before the flags are cleared. The stopped routines never reach the lines that reset
  // their own flags, and a flag left set would make the same move return at once in the next film.
  stopAllRoutines();
  _shake = {};
  // Sources that have already gone resolve to null and are skipped.
  for (const auto& source : AudioSourcesList)
    if (engine::AudioSource* s = source.get()) world().destroy(*s);
  AudioSourcesList.clear();
  _introFilmRunning = _isRotating = _isDefyingGravity = _isEggLanding = false;
  _isTranslatingRotating = _isCameraShaking = _isDualMotionRunning = false;
  _isActivatingCamera = _isMaskFading = false;
  Deactive_CinemaCameras();
  EnviromentEffects(true);
  setActive(Main_Camera, true);
  setActive(UI_Canvas, false);
  setActive(FilmSet, false);
  HideFairies();
  // Back to the map's own sky: a copy of it would no longer take the map's theme tints.
  setSky(_sceneSky ? _sceneSky : Worldmap_Skybox);
  _isCinemaActive = false;
  if (Game_Manager* m = Game_Manager::existing()) {
    m->DebugLog("Cinema Manager : \nActivating StartGame Panel.");
    if (StartGamePanel_Controller* start = m->Controllers.StartGamePanel.get()) start->Activate();
    m->Start_Game_Cinema_Film_Done();
  }
  // The film sets this flag after it has spawned both flames. If the player leaves before that,
  // they are spawned here, and later returns to play mode don't add more.
  if (!volcInstanciated) {
    spawn(VolcanoShortFlames);
    spawn(VolcanoLongFlames);
    volcInstanciated = true;
  }
}

// ---- sounds ----

SoundManagerClass::Source Cinema_Manager::startSound(const SoundManagerClass::Clip& clip,
                                                     engine::MixerGroup group, float pitch) {
  // Without a sound manager the result is an empty source, which fadeSound accepts and ignores, so
  // the film runs on without sound.
  Game_Manager* m = Game_Manager::existing();
  if (!m || !m->SoundManager) return {};
  SoundManagerClass::Source s = m->SoundManager->PlaySound_Controlled(clip, group, 0, pitch, true);
  // Remembered so that Activate_PlayCamera can destroy whatever is still there when the film ends.
  if (s) AudioSourcesList.push_back(s);
  return s;
}

void Cinema_Manager::fadeSound(const SoundManagerClass::Source& source, float to, double seconds) {
  Game_Manager* m = Game_Manager::existing();
  engine::AudioSource* s = source.get();
  if (!m || !m->SoundManager || !s) return;
  // Starts from the current volume, so a fade that begins before an earlier one has finished
  // carries on without a jump.
  m->SoundManager->StartFade(source, s->volume, to, static_cast<float>(seconds));
}
