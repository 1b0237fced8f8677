/*
 * Drives the map view through three movers that write the same carrier position and cylinder
 * rotation: the drag in update, the Inertia coast after a release, and the glides to a level. A
 * drag or FF_Action stops the other movers first, so they don't fight over the view. startRoutine_
 * sets the opening view and then turns on Enable_Update, without which update does nothing. A full
 * update measures speed, handles press, release and drag, then applies the bounds, the
 * fast-forward buttons and the theme in that order, so the theme sees the bounded height.
 */
#include "zorvik/map/Mouse_Controller_Moving_Cam.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/time/Time.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/level/LevelMath.h"
#include "zorvik/map/FastForwardingButtons_Controller.h"
#include "zorvik/map/MapRecord.h"

namespace {

constexpr const char* kWho = "Mouse_Controller_Moving_Cam";

engine::Quat yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), engine::math::kUp); }

// Angle between two unit rotations in degrees, zero when they agree to within rounding.
float angleBetween(const engine::Quat& a, const engine::Quat& b) {
  // A quaternion and its negative are the same rotation, hence abs; min keeps rounding from
  // pushing acos out of its domain. One float step below 1 would already read as about 0.04
  // degrees, so values that close count as no turn.
  const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
  if (d > 1.0f - 1e-7f) return 0;
  return glm::degrees(2.0f * std::acos(d));
}

float easeOutSine(double elapsed, double duration) {
  return static_cast<float>(std::sin(level_math::progress(elapsed, duration) * std::numbers::pi / 2));
}

}  // namespace

void Mouse_Controller_Moving_Cam::describe(engine::ComponentTypeBuilder<Mouse_Controller_Moving_Cam>& type) {
  using M = Mouse_Controller_Moving_Cam;
  type.field("moveSensitivityX", &M::moveSensitivityX)
      .field("moveSensitivityY", &M::moveSensitivityY)
      .field("reversedDirections", &M::reversedDirections)
      .field("Rotate_Cylinder", &M::Rotate_Cylinder)
      .field("cameraYMin", &M::cameraYMin)
      .field("cameraYMax", &M::cameraYMax)
      .field("_ThemeChanger", &M::_ThemeChanger)
      .field("_SkyboxChanger", &M::_SkyboxChanger)
      .custom("assignMaterials",
              [](M& m, const nlohmann::json& j, engine::FieldContext&, std::string& error) {
                return engine::MaterialLibrary::readFieldList(m.world(), j, m.assignMaterials, error);
              })
      .custom("Local_Material",
              [](M& m, const nlohmann::json& j, engine::FieldContext&, std::string& error) {
                return engine::MaterialLibrary::readField(m.world(), j, m.Local_Material, error);
              })
      .method("FF_Action", &M::FF_Action);
}

void Mouse_Controller_Moving_Cam::RegisterController() {
  if (Game_Manager* m = Game_Manager::Instance()) m->Controllers.Mouse = this;
}

void Mouse_Controller_Moving_Cam::awake() {
  RegisterController();
  Skybox_Material = MapTheme::skyMaterial(world());
  chapterTints = MapTheme::defaultTints();
}

void Mouse_Controller_Moving_Cam::start() { startRoutine(startRoutine_(Self(this))); }

engine::Routine Mouse_Controller_Moving_Cam::startRoutine_(Self self) {
  // Leaving early here or below keeps Enable_Update false, so the map does not scroll or change
  // its look.
  if (!map_record::playerFileExists()) co_return;
  // The level buttons name the latest levels when they start; they all have by the next frame.
  co_await engine::NextFrame{};
  // The component may be destroyed while a routine waits, so the handle is read again after each
  // wait and the routine ends when it is empty.
  Mouse_Controller_Moving_Cam* c = self.get();
  Game_Manager* gm = Game_Manager::existing();
  if (!c || !gm) co_return;
  engine::SceneObject* latest = gm->Latest_LevelSelect_ButtonTransform.get();
  engine::SceneObject* previous = gm->PreLatest_LevelSelect_ButtonTransform.get();
  engine::SceneObject* cyl = c->cylinder();
  if (!latest || !previous || !cyl) {
    engine::log::warn("{} : \nno {} on the map; the camera stays where the scene put it", kWho,
                      !cyl ? "cylinder" : "latest level button");
    co_return;
  }
  const engine::Vec3 here = c->transform().position();
  c->End_Cam_Position = {here.x, latest->transform().position().y, here.z};
  c->End_Cam_Rotation = latest->transform().rotation();
  c->Start_Cam_Position = {here.x, previous->transform().position().y, here.z};
  c->Start_Cam_Rotation = previous->transform().rotation();

  if (Data_Vault::tempLevel.Status.value_or("") == "Winning") {
    // Marking the win as used keeps the next visit to the map from playing the glide again, until
    // the status is Winning once more.
    Data_Vault::tempLevel.Status = "Return";
    c->transform().setPosition(c->Start_Cam_Position);
    cyl->transform().setRotation(c->Start_Cam_Rotation);
    c->applyThemeAt(c->Start_Cam_Position.y);
    co_await engine::WaitSeconds{kStartGlideDelay};
    c = self.get();
    if (!c) co_return;
    // The glide isn't awaited: update is enabled right after it starts, so a drag can interrupt
    // it.
    c->_glide = c->startRoutine(LerpToNextUnlocked_Level(self));
  } else {
    c->transform().setPosition(c->End_Cam_Position);
    cyl->transform().setRotation(c->End_Cam_Rotation);
    c->applyThemeAt(c->End_Cam_Position.y);
  }
  c->previousTreePosition = c->transform().position();
  c->previousCylinderRotation = cyl->transform().rotation();
  c->Enable_Update = true;
}

bool Mouse_Controller_Moving_Cam::chapterLockOn() const { return map_record::chapterLockingEnabled(); }

int Mouse_Controller_Moving_Cam::latestLevel() const { return map_record::latestUnlockedLevel(kWho); }

float Mouse_Controller_Moving_Cam::upperBound() const {
  Game_Manager* gm = Game_Manager::existing();
  engine::SceneObject* lock = gm ? gm->Latest_ChapterLock_Transform.get() : nullptr;
  if (lock && chapterLockOn()) return std::min(cameraYMax, lock->transform().position().y);
  return cameraYMax;
}

void Mouse_Controller_Moving_Cam::stopGlide() {
  stopRoutine(_glide);
  _glide = {};
  // A glide stopped half-way must not stay marked as running, or the next one never starts.
  _isLerp_To_LatestUnlocked_LevelRunning = false;
  _isLerpToNextUnlockedLevelRunning = false;
}

void Mouse_Controller_Moving_Cam::stopCoasting() {
  stopRoutine(_coasting);
  _coasting = {};
  // Inertia clears this flag only when it runs to its end, so a cancelled coast must clear it here
  // or the next one would return at its first check.
  _isInertiaRunning = false;
}

void Mouse_Controller_Moving_Cam::update() {
  if (!Enable_Update) return;
  engine::SceneObject* cyl = cylinder();
  auto* input = world().service<engine::Input>();
  Game_Manager* gm = Game_Manager::existing();
  if (!cyl || !input) return;
  const float dt = static_cast<float>(time().deltaTime());

  // 1. Speeds over the last frame.
  currentTreePosition = transform().position();
  currentCylinderRotation = cyl->transform().rotation();
  // The speeds carry no direction, and a zero-length frame keeps the old ones rather than dividing
  // by zero. The previous pose was taken before last frame's drag was applied, so the difference
  // covers that drag: 5 units in 0.02 s gives 250.
  if (dt > 0) {
    momentum_Tree_Velocity = glm::length(currentTreePosition - previousTreePosition) / dt;
    momentum_Cylinder_Velocity = angleBetween(previousCylinderRotation, currentCylinderRotation) / dt;
  }

  // Screen pixels with y going up, as the drag formulas are written.
  const engine::Vec2 p = input->mousePosition();
  const engine::Vec3 pointer{p.x, -p.y, 0};
  const bool overUi = gm && gm->IsPointerOverUIObject();

  // 2. Press.
  if (input->getMouseButtonDown(0) && !overUi) {
    Initial_Mouse_Down_Position = pointer;
    Initial_Transform_Position = transform().position();
    Initial_Rotate_Cylinder_Rotation = cyl->transform().rotation();
    Mouse_Button_Pressed = true;
    touchBeginTime = time().time();
  }
  // 3. Release.
  if (input->getMouseButtonUp(0)) {
    touchEndTime = time().time();
    touchEndPosition = transform().position();
    touchEndRotation = cyl->transform().rotation();
    if (Mouse_Button_Pressed) {
      _touchXVector = pointer.x - Initial_Mouse_Down_Position.x;
      _touchYVector = pointer.y - Initial_Mouse_Down_Position.y;
      _touchDuration = touchEndTime - touchBeginTime;
      _coasting = startRoutine(Inertia(Self(this)));
    }
    // Clearing this before the drag step matters: that step would otherwise stop the coast just
    // started.
    Mouse_Button_Pressed = false;
  }
  // 4. Drag.
  if (Mouse_Button_Pressed) {
    stopGlide();
    stopCoasting();
    const float dx = pointer.x - Initial_Mouse_Down_Position.x;
    const float dy = pointer.y - Initial_Mouse_Down_Position.y;
    if (gm) gm->isDragging = dx != 0 || dy != 0;
    if (!overUi) {
      const float s = reversedDirections ? 1.0f : -1.0f;
      // The pose is worked out from the press, not added up frame by frame, so errors don't
      // accumulate and movement made over the UI is caught up once the pointer leaves it. With the
      // defaults, a pointer 100 pixels up and 40 right of the press lowers the carrier by 25 units
      // and turns the cylinder by 20 degrees.
      engine::Vec3 pos = Initial_Transform_Position;
      pos.y = Initial_Transform_Position.y - s * dy * moveSensitivityY;
      transform().setPosition(pos);
      cyl->transform().setRotation(Initial_Rotate_Cylinder_Rotation * yaw(s * dx * moveSensitivityX));
    }
  }
  // 5, 6. Bounds.
  clampHeight();
  // 7. Fast-forward buttons.
  fastForwardButtons();
  // 8. Looks.
  blendThemeAt(transform().position().y);
  // 9.
  previousTreePosition = currentTreePosition;
  previousCylinderRotation = currentCylinderRotation;
}

void Mouse_Controller_Moving_Cam::clampHeight() {
  engine::Vec3 pos = transform().position();
  // std::clamp needs cameraYMin <= cameraYMax. On the next line the floor wins over the lock: with
  // cameraYMin 35 and a lock at 20, max(20, 35) holds the carrier at 35.
  pos.y = std::clamp(pos.y, cameraYMin, cameraYMax);
  pos.y = std::min(pos.y, std::max(upperBound(), cameraYMin));
  pos.z = 0;
  if (pos != transform().position()) transform().setPosition(pos);
}

void Mouse_Controller_Moving_Cam::fastForwardButtons() {
  Game_Manager* gm = Game_Manager::existing();
  FastForwardingButtons_Controller* ff = gm ? gm->Controllers.FastForwardingButtonsPanel.get() : nullptr;
  engine::SceneObject* latest = gm ? gm->Latest_LevelSelect_ButtonTransform.get() : nullptr;
  if (!ff || !latest) return;
  const int level = latestLevel();
  // At these levels with locking on, the buttons are left as they are, neither loaded nor
  // unloaded.
  if ((level == 11 || level == 21 || level == 31 || level == 41 || level == 50) && chapterLockOn()) return;
  using B = FastForwardingButtons_Controller::buttonsEnum;
  // Positive d means the view is above the latest level. Loading at 100 and unloading at 50 leaves
  // a gap, so a button doesn't flicker around one height: at 120 Down loads, at 70 it stays, at 50
  // it unloads.
  const float d = transform().position().y - latest->transform().position().y;
  if (!FF_Down_Activation_Lock && d >= 100) {
    ff->LoadButton(B::Down);
    FF_Down_Activation_Lock = true;
    FF_Down_DeActivation_Lock = false;
  }
  // The unload waits until the panel reports the button loaded; until then the locks stay put and
  // the test repeats next frame.
  if (!FF_Down_DeActivation_Lock && d <= 50 && ff->IsButtonLoaded(B::Down)) {
    ff->UnLoadButton(B::Down);
    FF_Down_Activation_Lock = false;
    FF_Down_DeActivation_Lock = true;
  }
  if (!FF_Up_Activation_Lock && d <= -100) {
    ff->LoadButton(B::Up);
    FF_Up_Activation_Lock = true;
    FF_Up_DeActivation_Lock = false;
  }
  if (!FF_Up_DeActivation_Lock && d >= -50 && ff->IsButtonLoaded(B::Up)) {
    ff->UnLoadButton(B::Up);
    FF_Up_Activation_Lock = false;
    FF_Up_DeActivation_Lock = true;
  }
}

void Mouse_Controller_Moving_Cam::applyThemeAt(float y) {
  const auto chapter = bands.chapterAt(y, cameraYMax);
  if (!chapter) return;
  if (assignMaterials.size() >= 5 && Local_Material && assignMaterials[*chapter - 1])
    Local_Material->copyPropertiesFrom(*assignMaterials[*chapter - 1]);
  if (Game_Manager* gm = Game_Manager::existing()) gm->DebugLog(MapTheme::loadedMessage(*chapter));
  if (Skybox_Material) Skybox_Material->setColor(MapTheme::kTint, chapterTints[*chapter - 1]);
}

void Mouse_Controller_Moving_Cam::blendThemeAt(float y) {
  if (!_ThemeChanger && !_SkyboxChanger) return;
  // One missing look stops both the material and the sky tint, and this check is what allows the
  // unchecked dereferences below.
  if (assignMaterials.size() < 5 ||
      std::any_of(assignMaterials.begin(), assignMaterials.end(), [](const auto& m) { return !m; })) {
    // Said once: a scene without its five looks is a scene fault, not news every frame.
    if (!_reportedNoMaterials) engine::log::error("Tree materials can not be null.");
    _reportedNoMaterials = true;
    return;
  }
  const auto band = bands.bandAt(y);
  const auto held = bands.heldChapter(y);
  if (_ThemeChanger && Local_Material) {
    // Band k runs from look k - 2 to look k - 1: at 1000, k = 3 mixes looks 1 and 2 at about 0.71.
    // Below height 0 neither branch applies and the last look stays.
    if (band)
      Local_Material->lerp(*assignMaterials[band->k - 2], *assignMaterials[band->k - 1], band->f);
    else if (held)
      Local_Material->copyPropertiesFrom(*assignMaterials[*held]);
  }
  if (_SkyboxChanger && Skybox_Material) {
    if (band)
      Skybox_Material->setColor(MapTheme::kTint, MapTheme::blendTint(chapterTints[band->k - 2],
                                                                     chapterTints[band->k - 1], band->f));
    else if (held)
      Skybox_Material->setColor(MapTheme::kTint, chapterTints[*held]);
  }
}

void Mouse_Controller_Moving_Cam::onDisable() {
  stopGlide();
  stopCoasting();
  try {
    // The sky material comes from the scene or the renderer and keeps its last tint, so chapter
    // 1's is put back.
    if (Skybox_Material) Skybox_Material->setColor(MapTheme::kTint, chapterTints[0]);
  } catch (const std::exception& e) {
    if (Game_Manager* gm = Game_Manager::existing())
      gm->DebugLog(std::string("Skybox_Material.SetColor error: ") + e.what());
  }
}

engine::Routine Mouse_Controller_Moving_Cam::Inertia(Self self) {
  Mouse_Controller_Moving_Cam* c = self.get();
  if (!c || c->_isInertiaRunning) co_return;
  c->_isInertiaRunning = true;
  double elapsed = 0;
  const double T = kCoastSeconds;
  // update measures the speeds again while the coast itself moves the view, so they are copied
  // once; reading the fields in the loop would feed the coast back into itself.
  const float vt = c->momentum_Tree_Velocity;
  const float vc = c->momentum_Cylinder_Velocity;
  const float r = c->_touchXVector > 0 ? 1.0f : -1.0f;
  const float h = c->_touchYVector > 0 ? -1.0f : 1.0f;
  if (c->_touchDuration < 0.5) c->_touchDuration = 0.5;
  while (elapsed < T) {
    co_await engine::NextFrame{};
    c = self.get();
    if (!c) co_return;
    const double dt = c->time().deltaTime();
    elapsed += dt;
    const float e = easeOutSine(elapsed, T);
    // k fades the speed from 1 towards 0 as the ease completes. A turn speed of 90 degrees per
    // second at k = 0.5 adds 0.9 degrees in a 0.02 s frame.
    const float k = e < 0 ? 1.0f : 1.0f - std::min(e, 1.0f);
    if (engine::SceneObject* cyl = c->cylinder())
      cyl->transform().setRotation(cyl->transform().rotation() * yaw(r * static_cast<float>(dt) * k * vc));
    const float y = c->transform().position().y;
    // The comparisons are strict, so once clampHeight has set the carrier on a bound, the height
    // stops changing while the cylinder turns on.
    const bool inside =
        y > c->cameraYMin && y < c->cameraYMax && (!c->chapterLockOn() || y < c->upperBound());
    if (inside)
      c->transform().setPosition(c->transform().position() +
                                 c->transform().up() * (h * static_cast<float>(dt) * k * vt));
    // The same bounds as a drag, at once: a coast never shows a frame past them.
    c->clampHeight();
  }
  c->_isInertiaRunning = false;
  c->_coasting = {};
}

void Mouse_Controller_Moving_Cam::FF_Action() {
  // Besides freeing the view, stopGlide clears the running flag that would make glide return at
  // once, so a second call restarts the glide from where the view is.
  stopGlide();
  stopCoasting();
  _glide = startRoutine(Lerp_To_LatestUnlocked_Level(Self(this)));
}

engine::Routine Mouse_Controller_Moving_Cam::glide(Self self, engine::Vec3 fromPos, engine::Quat fromRot,
                                                   double duration,
                                                   bool Mouse_Controller_Moving_Cam::*running) {
  Mouse_Controller_Moving_Cam* c = self.get();
  // The running argument picks the flag to test, so each kind of glide blocks only a second one of
  // its own kind.
  if (!c || c->*running) co_return;
  c->*running = true;
  const engine::Vec3 toPos = c->End_Cam_Position;
  const engine::Quat toRot = c->End_Cam_Rotation;
  double elapsed = 0;
  // A duration of 0 skips the loop, and the view lands on the target at once.
  while (elapsed < duration) {
    co_await engine::NextFrame{};
    c = self.get();
    if (!c) co_return;
    elapsed += c->time().deltaTime();
    const float e = easeOutSine(elapsed, duration);
    const float t = std::clamp(e, 0.0f, 1.0f);
    c->transform().setPosition(fromPos + t * (toPos - fromPos));
    if (engine::SceneObject* cyl = c->cylinder())
      cyl->transform().setRotation(level_math::nlerp(fromRot, toRot, t));
  }
  c->transform().setPosition(toPos);
  if (engine::SceneObject* cyl = c->cylinder()) cyl->transform().setRotation(toRot);
  c->*running = false;
  c->_glide = {};
}

engine::Routine Mouse_Controller_Moving_Cam::Lerp_To_LatestUnlocked_Level(Self self) {
  Mouse_Controller_Moving_Cam* c = self.get();
  engine::SceneObject* cyl = c ? c->cylinder() : nullptr;
  if (!c || !cyl) co_return;
  const engine::Vec3 from = c->transform().position();
  const float span = std::abs(c->cameraYMax - c->cameraYMin);
  // The time grows with distance: over the default span of 2513 units, half of it, 1256.5, takes
  // 10 seconds. An empty span gives 0, which avoids dividing by zero.
  const double T = span > 0 ? glm::length(c->End_Cam_Position - from) / span * kWholeTowerGlideSeconds : 0;
  co_await glide(self, from, cyl->transform().rotation(), T,
                 &Mouse_Controller_Moving_Cam::_isLerp_To_LatestUnlocked_LevelRunning);
}

engine::Routine Mouse_Controller_Moving_Cam::LerpToNextUnlocked_Level(Self self) {
  Mouse_Controller_Moving_Cam* c = self.get();
  if (!c) co_return;
  // This glide takes 2 seconds whatever the distance and begins at the pose startRoutine_ stored,
  // so that pose must be set first.
  co_await glide(self, c->Start_Cam_Position, c->Start_Cam_Rotation, kStartGlideSeconds,
                 &Mouse_Controller_Moving_Cam::_isLerpToNextUnlockedLevelRunning);
}
