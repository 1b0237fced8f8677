/*
 * Runs one level button from its first look to its tap. The awake step reads the number from the
 * object's name and applies the locked look; start then compares that number with the record, and
 * either leaves the button locked or sets menuSwitch, the unlocked material and the stars. Start
 * also publishes the latest and the previous button through Game_Manager. Presses play a scale
 * animation apart from the tap, so locked buttons still react to touch.
 */
#include "zorvik/map/LevelButton_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/map/MapRecord.h"
#include "zorvik/ui/LevelSelect_Panel_Controller.h"
#include "zorvik/ui/ScaleTween.h"

namespace {
using B = LevelButton_Controller;
// Builds the reader for one material field; capturing the member pointer lets the same code serve
// all three materials.
auto materialField(engine::MaterialPtr B::*member) {
  return [member](B& b, const nlohmann::json& j, engine::FieldContext&, std::string& error) {
    return engine::MaterialLibrary::readField(b.world(), j, b.*member, error);
  };
}
}  // namespace

void LevelButton_Controller::describe(engine::ComponentTypeBuilder<LevelButton_Controller>& type) {
  type.field("buttonBase", &B::buttonBase)
      .custom("lockedMat", materialField(&B::lockedMat))
      .custom("unlockedMat", materialField(&B::unlockedMat))
      .field("latestUnlockedLevelParticles", &B::latestUnlockedLevelParticles)
      .field("Stars", &B::Stars)
      .custom("starMat", materialField(&B::starMat))
      .method("Click_Action", &B::Click_Action)
      .method("Press_Animation", &B::Press_Animation)
      .method("Release_Animation", &B::Release_Animation);
}

void LevelButton_Controller::awake() {
  // Taken before any press can change it: every animated scale is a multiple of this one, and
  // onDisable returns to it.
  InitialScale = transform().localScale();
  // An object whose name does not parse as a number becomes level 0.
  LevelNumber = map_record::parseInt(object().name()).value_or(0);
  for (const engine::ObjectHandle& s : Stars)
    if (s) s->setActive(false);
  if (buttonBase) _buttonRenderer = buttonBase->getComponent<engine::MeshRenderer>();
  if (_buttonRenderer && lockedMat) _buttonRenderer->setSharedMaterial(lockedMat);
}

void LevelButton_Controller::start() {
  // Without a player file the button keeps the locked look from awake, and menuSwitch stays false.
  if (!map_record::playerFileExists()) return;
  latestUnlockedLevel = map_record::latestUnlockedLevel("LevelButton_Controller");
  Game_Manager* gm = Game_Manager::existing();
  if (LevelNumber == latestUnlockedLevel) {
    if (latestUnlockedLevelParticles) {
      const engine::Vec3 at = transform().position();
      const engine::Quat turn = transform().rotation();
      if (engine::SceneObject* fx = world().instantiate(latestUnlockedLevelParticles, &at, &turn, &object()))
        fx->transform().setLocalPosition(engine::Vec3(0));
    }
    if (gm) {
      gm->Latest_LevelSelect_ButtonTransform = object().handle();
      // Level 1 has no button before it, so it fills both places. With level 5 the latest, button
      // 5 registers as latest and button 4 as the one before.
      if (latestUnlockedLevel == 1) gm->PreLatest_LevelSelect_ButtonTransform = object().handle();
    }
  } else if (latestUnlockedLevel == LevelNumber + 1 && gm) {
    gm->PreLatest_LevelSelect_ButtonTransform = object().handle();
  }
  if (LevelNumber <= latestUnlockedLevel) {
    menuSwitch = true;
    const int earned = map_record::stars(LevelNumber);
    for (std::size_t i = 0; i < Stars.size(); ++i) {
      engine::SceneObject* s = Stars[i].get();
      if (!s) continue;
      s->setActive(true);
      // With two stars earned, indices 0 and 1 get starMat; a third star is shown too but keeps
      // its own material.
      if (static_cast<int>(i) < earned && starMat)
        if (auto* r = s->getComponent<engine::MeshRenderer>()) r->setSharedMaterial(starMat);
    }
    if (_buttonRenderer && unlockedMat) _buttonRenderer->setSharedMaterial(unlockedMat);
  }
}

void LevelButton_Controller::onPointerClick() {
  // A press that dragged the map is a scroll, not a tap.
  Game_Manager* gm = Game_Manager::existing();
  if (gm && gm->isDragging) return;
  Click_Action();
}

void LevelButton_Controller::Click_Action() {
  if (!menuSwitch) return;
  Game_Manager* gm = Game_Manager::existing();
  if (LevelSelect_Panel_Controller* panel = gm ? gm->Controllers.LevelSelectPanel.get() : nullptr)
    panel->Activate(LevelNumber);
  else
    engine::log::warn("LevelButton_Controller : \nLevelSelectPanel is not registered; level {} not offered",
                      LevelNumber);
}

void LevelButton_Controller::Press_Animation() {
  // A press during the release animation is ignored, so that the two do not fight over the scale.
  if (_isRunning) return;
  Scale_Factor = 0.95f;
  transform().setLocalScale(InitialScale * Scale_Factor);
  buttonPressed = true;
}

void LevelButton_Controller::Release_Animation() {
  if (!buttonPressed) return;
  startRoutine(releaseRoutine(engine::ComponentHandle<LevelButton_Controller>(this)));
}

engine::Routine LevelButton_Controller::releaseRoutine(engine::ComponentHandle<LevelButton_Controller> self) {
  LevelButton_Controller* c = self.get();
  // A second release while the first still plays ends here.
  if (!c || c->_isRunning) co_return;
  c->_isRunning = true;
  // The scale and object handle are copied so the legs can run without touching the component,
  // which may vanish while they play. It is resolved again before its flags are written.
  const engine::Vec3 initial = c->InitialScale;
  const engine::ObjectHandle o = c->object().handle();
  co_await ScaleTween::leg(o, initial * 1.1f, 0.1, false);
  co_await ScaleTween::leg(o, initial * 0.95f, 0.2, false);
  co_await ScaleTween::leg(o, initial, 0.1, false);
  if (!(c = self.get())) co_return;
  c->transform().setLocalScale(initial);
  c->buttonPressed = false;
  c->_isRunning = false;
}

void LevelButton_Controller::onDisable() {
  stopAllRoutines();
  // A stopped routine never reaches its own reset; were the flag left set, Press_Animation would
  // refuse every later press. The scale is restored for the same reason, as the animation may have
  // been cut midway.
  _isRunning = false;
  transform().setLocalScale(InitialScale);
}
