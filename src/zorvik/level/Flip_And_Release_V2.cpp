/*
 * Lets the player tip the active bowl with a tap and drop its egg. update() compares the
 * controller's active bowl with its own object, shows the indicator and filters the mouse input,
 * then hands over to doubleFlip(). The routine tips, releases, pauses and turns back, holding
 * _isDoubleFlipRunning for the whole sequence so that taps in between are ignored.
 */
#include "zorvik/level/Flip_And_Release_V2.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/FlipRelease.h"
#include "zorvik/level/FlipTurn.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/services/SoundManagerClass.h"

void Flip_And_Release_V2::describe(engine::ComponentTypeBuilder<Flip_And_Release_V2>& type) {
  using F = Flip_And_Release_V2;
  type.field("facingDown_gameObject", &F::facingDown_gameObject)
      .field("flipAndReleaseIndicator", &F::flipAndReleaseIndicator)
      .field("_audioSwitch", &F::_audioSwitch);
}

void Flip_And_Release_V2::start() {
  // Must be read while the bowl is upright, since each flip ends on this rotation.
  Start_Rotation = transform().rotation();
  if (flipAndReleaseIndicator) flipAndReleaseIndicator->setActive(false);
}

void Flip_And_Release_V2::update() {
  Level_Controller* level = Level_Controller::Instance();
  if (!level) return;  // not in a level
  Active_Bowl_GameObject = level->Active_Bowl_GameObject;
  if (!Active_Bowl_GameObject) {
    engine::log::error("Flip And Release. \nActiveBowl gameobject can not be null, please check !");
    return;
  }
  // Compares the object itself, so the bowl needs no number in its name or its parent's.
  if (Active_Bowl_GameObject.get() != &object()) return;
  if (flipAndReleaseIndicator) flipAndReleaseIndicator->setActive(true);
  const engine::Input* input = world().service<engine::Input>();
  if (!input) return;
  Game_Manager* gm = Game_Manager::existing();
  // Remembered from press to release, because a tap that started on the UI must not count even if
  // the finger leaves it.
  if (input->getMouseButtonDown(0)) Raycast_Object_Hit = gm && gm->IsPointerOverUIObject();
  // Needs an egg in play, a press and a release both clear of the UI, firing allowed and no flip
  // under way. The last test also keeps the sound from playing again during a flip.
  if (input->getMouseButtonUp(0) && level->The_Egg_Clone && !Raycast_Object_Hit &&
      !(gm && gm->IsPointerOverUIObject()) && Level_Controller::_The_Egg_Manager.canFire() &&
      !_isDoubleFlipRunning) {
    Bowl_Flipped = true;
    startRoutine(doubleFlip());
    if (_audioSwitch)
      if (auto* sound = world().service<SoundManagerClass>()) sound->PlaySound("FlipAndRelease_Clip");
  }
}

engine::Routine Flip_And_Release_V2::doubleFlip() {
  if (_isDoubleFlipRunning) co_return;
  _isDoubleFlipRunning = true;
  // The marker is read at the start of each flip, so its current orientation is used; without one
  // the bowl keeps its starting rotation.
  const engine::Quat down =
      facingDown_gameObject ? facingDown_gameObject->transform().rotation() : Start_Rotation;
  co_await flip_turn::turn(object().handle(), down, kTipTime, flip_turn::Blend::Slerp,
                           flip_turn::Clock::FixedSteps);
  flip_release::releaseEgg();
  co_await engine::WaitSeconds{kPause};
  co_await flip_turn::turn(object().handle(), Start_Rotation, kBackTime, flip_turn::Blend::Slerp,
                           flip_turn::Clock::FixedSteps);
  // Cleared about 1.2 s after the start (0.2 + 0.5 + 0.5), when the bowl can be tapped again.
  _isDoubleFlipRunning = false;
}
