/*
 * Carries an object along a path in one long coroutine, started by start(). The path's total
 * length and Speed give a journey time, which is shared out among the segments by their length.
 * Within a segment the position is blended from start to end through the chosen easing, then set
 * exactly on the point. Going back and forth reverses a local list of the points and repeats.
 */
#include "zorvik/level/Follow_Path.h"

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "zorvik/level/LevelMath.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"
#include "zorvik/level/PlayPause.h"

const std::vector<std::pair<std::string, Follow_Path::StepTypeEnum>>& Follow_Path::stepTypeNames() {
  static const std::vector<std::pair<std::string, StepTypeEnum>> names{{"Linear", StepTypeEnum::Linear},
                                                                       {"Smooth", StepTypeEnum::Smooth},
                                                                       {"Smoother", StepTypeEnum::Smoother}};
  return names;
}

void Follow_Path::describe(engine::ComponentTypeBuilder<Follow_Path>& type) {
  using F = Follow_Path;
  type.enumField("stepType", &F::stepType, stepTypeNames())
      .field("startDelay", &F::startDelay)
      .field("pingPong", &F::pingPong)
      .field("Path", &F::Path)
      .field("Speed", &F::Speed)
      .field("Delay_Between_Points", &F::Delay_Between_Points);
}

float Follow_Path::ease(StepTypeEnum type, float h) {
  switch (type) {
    case StepTypeEnum::Smooth:
      return level_math::smoothstep(h);
    case StepTypeEnum::Smoother:
      return level_math::smootherstep(h);
    case StepTypeEnum::Linear:
      break;
  }
  return h;
}

void Follow_Path::awake() { _followCameraPoint = play_pause::takeFollowCameraPoint(*this); }

void Follow_Path::start() {
  if (!Path) {
    engine::log::error("Follow Path. \nPath cannot be null");
    return;
  }
  if (Path->Points.empty())
    engine::log::error("Follow Path Error. \nYou must have at least one point on path.");
  startRoutine(follow(true));
}

engine::Routine Follow_Path::follow(bool withStartDelay) {
  if (_isFollowPathRunning || !Path) co_return;
  _isFollowPathRunning = true;
  // Read once: changing pingPong later does not affect a routine that is already running.
  const bool backAndForth = pingPong;
  // A copy, so reversing it below leaves the path's own order untouched.
  std::vector<engine::ObjectHandle> points = Path->Points;
  const std::size_t n = points.size();
  // A single point has no segments; the object is held on it every frame, and this branch never
  // ends.
  if (n == 1) {
    for (;;) {
      if (points[0]) transform().setPosition(points[0]->transform().position());
      co_await engine::NextFrame{};
    }
  }
  if (withStartDelay) {
    double waited = 0;
    while (waited < startDelay) {
      co_await engine::NextFrame{};
      // Only unpaused frames count towards the delay.
      if (!play_pause::paused()) waited += time().deltaTime();
    }
  }
  const float length = Path->CalculateTotalDistance();
  // A speed of zero (or less) never gets anywhere: the object stands still.
  while (!(Speed > 0)) co_await engine::NextFrame{};
  // Fixed from here on, so a later change of Speed has no effect. A length of 20 at speed 10 takes
  // 2 s, and a segment of 5 units gets 0.5 s of that.
  const double journey = length / Speed;

  for (;;) {
    // Written as i + 1 < n because n - 1 would wrap around for an empty path.
    for (std::size_t i = 0; i + 1 < n; ++i) {
      // A missing point is passed over, and the next segment starts from where the object is.
      if (!points[i + 1]) continue;
      const engine::Vec3 from = transform().position();
      const engine::Vec3 to = points[i + 1]->transform().position();
      // Zero total length makes every segment instant: the object jumps from point to point.
      const double segment = length > 0 ? journey * (glm::length(to - from) / length) : 0.0;
      double elapsed = 0;
      for (;;) {
        co_await engine::NextFixedStep{};
        // Only steps awaited by this loop are added, so time spent paused below does not advance
        // the movement.
        elapsed += time().fixedDeltaTime();
        const float h = std::clamp(ease(stepType, level_math::progress(elapsed, segment)), 0.0f, 1.0f);
        transform().setPosition(from + (to - from) * h);
        while (play_pause::paused() || (!backAndForth && !enabled())) co_await engine::NextFrame{};
        if (elapsed >= segment) break;
      }
      transform().setPosition(to);
      if (Delay_Between_Points > 0) co_await engine::WaitSeconds{Delay_Between_Points};
    }
    if (!backAndForth) break;
    // A, B, C becomes C, B, A: the object already stands on C, now index 0, and heads for B next.
    std::reverse(points.begin(), points.end());
    // Without this wait, a path with no usable segments would loop here for ever and never give
    // control back.
    co_await engine::NextFrame{};
  }
  _isFollowPathRunning = false;
  co_await engine::NextFrame{};
}
