/*
 * Glides an object through a path's points once, with firing switched off for the duration.
 * update() holds back until the path, the neighbouring bowl and the trigger are all ready, then
 * starts motion(). _isMoving blocks a second start while the routine runs, and _motionFinished
 * blocks it for good afterwards.
 */
#include "zorvik/level/Follow_Cinema_Path.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "zorvik/level/Catch_And_Flip.h"
#include "zorvik/level/Direct_Path_Definition.h"
#include "zorvik/level/LevelMath.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/level/PlayPause.h"

void Follow_Cinema_Path::describe(engine::ComponentTypeBuilder<Follow_Cinema_Path>& type) {
  using F = Follow_Cinema_Path;
  type.field("CinemaPath", &F::CinemaPath)
      .field("ActivatingGameObject", &F::ActivatingGameObject)
      .field("LerpTimeBetweenPoints", &F::LerpTimeBetweenPoints)
      .field("TimeoutBeforeStart", &F::TimeoutBeforeStart);
}

void Follow_Cinema_Path::awake() {
  if (engine::SceneObject* parent = object().parent())
    _catchAndFlipComp = parent->getComponentInChildren<Catch_And_Flip>(true);
}

void Follow_Cinema_Path::start() {
  if (!CinemaPath) engine::log::error("Follow_Cinema_Path : \nCinemaPath is null, please check !");
}

void Follow_Cinema_Path::update() {
  // A missing path was reported at start; there is nothing to follow.
  if (_motionFinished || !CinemaPath || _isMoving) return;
  if (_catchAndFlipComp && !_catchAndFlipComp->bowlReady()) return;
  // The glide begins with point 1, so a single point offers nowhere to go.
  if (CinemaPath->Total_Points() < 2) return;
  Level_Controller* level = Level_Controller::Instance();
  if (!level) return;
  Active_Bowl_GameObject = level->Active_Bowl_GameObject;
  const engine::SceneObject* parent = object().parent();
  const bool ignited = parent && parent->name() == kIgnitorParent;
  // The active bowl is checked for null first, so an unset ActivatingGameObject cannot match a
  // missing bowl.
  if ((Active_Bowl_GameObject && Active_Bowl_GameObject == ActivatingGameObject) || ignited)
    startRoutine(motion());
}

engine::Routine Follow_Cinema_Path::motion() {
  _isMoving = true;
  // Comes before the delay, so firing is off during the wait as well.
  Level_Controller::_The_Egg_Manager.Disable_Firing();
  co_await engine::WaitRealSeconds{TimeoutBeforeStart};
  const int n = CinemaPath ? CinemaPath->Total_Points() : 0;
  for (int i = 1; i < n; ++i) {
    // The path is tested again for each point because the routine may have been suspended for a
    // long time in between.
    engine::SceneObject* point = CinemaPath ? CinemaPath->Points[static_cast<std::size_t>(i)].get() : nullptr;
    if (!point) continue;
    // Each glide starts from where the object stands, so after a skipped point it goes straight to
    // the next one.
    Start_Position = transform().position();
    Start_Rotation = transform().rotation();
    End_Position = point->transform().position();
    End_Rotation = point->transform().rotation();
    // Real time, counted only while play runs: a pause holds the glide where it is.
    double elapsed = 0;
    double last = time().realtimeSinceStartup();
    while (elapsed < LerpTimeBetweenPoints) {
      const double now = time().realtimeSinceStartup();
      elapsed += now - last;
      last = now;
      // With 0.5 s per segment, 0.2 s elapsed gives t = 0.4.
      const float t = std::clamp(level_math::progress(elapsed, LerpTimeBetweenPoints), 0.0f, 1.0f);
      transform().setPositionAndRotation(Start_Position + (End_Position - Start_Position) * t,
                                         level_math::nlerp(Start_Rotation, End_Rotation, t));
      // Leaves before the wait, so a finished segment does not cost an extra step.
      if (elapsed >= LerpTimeBetweenPoints) break;
      co_await engine::NextFixedStep{};
      while (play_pause::paused()) {
        co_await engine::NextFrame{};
        // Moving the reference time along drops the paused period; a 10 s pause adds nothing to
        // elapsed.
        last = time().realtimeSinceStartup();
      }
    }
    // Sets the exact end pose, also when LerpTimeBetweenPoints is 0 and the loop above never runs.
    transform().setPositionAndRotation(End_Position, End_Rotation);
  }
  Level_Controller::_The_Egg_Manager.Enable_Firing();
  _isMoving = false;
  _motionFinished = true;
}
