/*
 * Turns a path into line equations and slides the object along them when particles hit it. awake
 * builds one Line per pair of neighbouring points and sets _usable only if the whole path is
 * valid. onParticleCollision collects the lines under the object, settles on one line and a
 * direction, and starts move. That routine advances the object in fixed steps and holds _isRunning
 * meanwhile, so further hits are ignored until it ends.
 */
#include "zorvik/level/AddMotionOnParticlesCollision.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Time.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"

using Line = AddMotionOnParticlesCollision::Line_Class;

void AddMotionOnParticlesCollision::describe(
    engine::ComponentTypeBuilder<AddMotionOnParticlesCollision>& type) {
  describeFields(type);
}

void Line::computeParameters() {
  const engine::Vec3 d = Point_B - Point_A;
  // The form is picked by a denominator that is not zero: a segment along y is z(y), and a
  // segment along z has no form at all (it would divide by zero in every one).
  if (d.z == 0 && d.x != 0) {
    // From (0, 1, 5) to (4, 3, 5) the slope is 2 / 4 = 0.5 and C is 1, so x = 2 gives y = 2. A
    // segment along x also lands here, with slope 0.
    Slope = d.y / d.x;
    C = Point_A.y - Point_A.x * Slope;
    Selected_Check = 1;
  } else if (d.y == 0 && d.x != 0) {
    Slope = d.z / d.x;
    C = Point_A.z - Point_A.x * Slope;
    Selected_Check = 2;
  } else if (d.x == 0 && d.y != 0) {
    Slope = d.z / d.y;
    C = Point_A.z - Point_A.y * Slope;
    Selected_Check = 3;
  } else {
    // Reached when x and y are both constant, which includes two equal points, and also when all
    // three coordinates change. contains then returns false for every point.
    Slope = 0;
    C = 0;
    Selected_Check = 0;
  }
  Length = glm::length(d);
}

bool Line::contains(const engine::Vec3& p) const {
  // Only the two coordinates of the equation are compared. The segment's ends play no part, so a
  // point beyond Point_A or Point_B still counts as on the line.
  switch (Selected_Check) {
    case 1:
      return p.y == C + Slope * p.x;
    case 2:
      return p.z == C + Slope * p.x;
    case 3:
      return p.z == C + Slope * p.y;
    default:
      return false;
  }
}

engine::Vec3 Line::farthestCorrected(const engine::Vec3& d, const engine::Vec3& from) const {
  engine::Vec3 first(0), second(0);
  // The second candidate solves the equation backwards, dividing by the slope: with a slope
  // of zero it does not exist (it would be infinite and always the farthest).
  bool hasSecond = Slope != 0;
  switch (Selected_Check) {
    case 1:
      // With slope 0.5, C = 1 and d = (2, 4, 0), the first candidate keeps x and gives (2, 2, 0);
      // the second keeps y and gives (6, 4, 0). Seen from (0, 1, 0) the second is farther and is
      // returned.
      first = {d.x, C + Slope * d.x, 0};
      if (hasSecond) second = {(d.y - C) / Slope, d.y, 0};
      break;
    case 2:
      first = {d.x, 0, C + Slope * d.x};
      if (hasSecond) second = {(d.z - C) / Slope, 0, d.z};
      break;
    case 3:
      first = {0, d.y, C + Slope * d.y};
      if (hasSecond) second = {0, (d.z - C) / Slope, d.z};
      break;
    default:
      return engine::Vec3(0);
  }
  if (!hasSecond) return first;
  // Equal distances give the second candidate.
  return glm::length(first - from) > glm::length(second - from) ? first : second;
}

float AddMotionOnParticlesCollision::angle(const engine::Vec3& a, const engine::Vec3& b) {
  const double denominator = std::sqrt(double(glm::dot(a, a)) * double(glm::dot(b, b)));
  if (denominator < 1e-15) return 0;
  // Rounding can push the cosine just past 1 or -1, where acos would return NaN.
  const double c = std::clamp(double(glm::dot(a, b)) / denominator, -1.0, 1.0);
  return static_cast<float>(std::acos(c) * 180 / std::numbers::pi);
}

void AddMotionOnParticlesCollision::log(const std::string& message, bool error) const {
  if (error)
    engine::log::error("{} : \n{}", typeName(), message);
  else
    engine::log::info("{} : \n{}", typeName(), message);
}

void AddMotionOnParticlesCollision::awake() {
  // Cleared first, so every early return below leaves the component ignoring particle hits.
  _usable = false;
  if (!_ConstrainPath) {
    log("Path is null - please check !", true);
    return;
  }
  const auto& points = _ConstrainPath->Points;
  if (points.size() < 2) {
    log("There most be more than 1 points in Path for this script to work - please check !", true);
    return;
  }
  for (const engine::ObjectHandle& p : points)
    if (!p) {
      log("Path has a missing point - please check !", true);
      return;
    }
  _Rigidbody = object().getComponent<engine::RigidBody>();
  Num_Of_Points = static_cast<int>(points.size());
  Num_Of_Lines = Num_Of_Points - 1;
  Bowl_Start_Position = points[0]->transform().position();
  transform().setPosition(Bowl_Start_Position);
  _Line.clear();
  for (int i = 0; i < Num_Of_Lines; ++i) {
    Line_Class line;
    line.Point_A = points[static_cast<std::size_t>(i)]->transform().position();
    line.Point_B = points[static_cast<std::size_t>(i) + 1]->transform().position();
    line.computeParameters();
    const auto show = [](const engine::Vec3& v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); };
    log(fmt::format("_Line[{}].Point_A = {}", i, show(line.Point_A)));
    log(fmt::format("_Line[{}].Point_B = {}", i, show(line.Point_B)));
    // A line that cannot be followed is still stored, so _Line[i] keeps joining points i and i +
    // 1.
    if (line.Selected_Check == 0) log(fmt::format("_Line[{}] runs along z and cannot be followed", i), true);
    _Line.push_back(line);
  }
  _usable = true;
}

void AddMotionOnParticlesCollision::onParticleCollision(engine::SceneObject& particleSystem) {
  if (!_usable || !isActiveAndEnabled() || particleSystem.name() != ParticlesGameobjectName) return;
  if (_isRunning) return;  // one move at a time
  const engine::Vec3 own = transform().position();
  engine::Vec3 d = own - particleSystem.transform().position();
  Collision_Direction = d;
  _LinePassingOverPoint.clear();
  for (const Line_Class& line : _Line)
    if (line.contains(own)) _LinePassingOverPoint.push_back(line);

  // When several lines fit, the first in path order is taken.
  for (const Line_Class& line : _LinePassingOverPoint)
    if (line.contains(d)) {
      log("Dx solving line equation - Starting to lerp towards Dx");
      startRoutine(move(line, d));
      return;
    }
  log("Dx is not solving any of selected lines equation. going for next process.");
  // Off every line there is nothing to follow, so the hit moves nothing.
  if (_LinePassingOverPoint.empty()) return;
  std::size_t chosen = 0;
  if (_LinePassingOverPoint.size() == 1) {
    log("Bowl touching 1 line - Dx not solving its equation");
  } else {
    log("Bowl touching 2 lines - Dx not solving any of their equations");
    log("Selecting the line which makes smaller angle with Dx");
    float best = 0;
    for (std::size_t i = 0; i < _LinePassingOverPoint.size(); ++i) {
      const Line_Class& line = _LinePassingOverPoint[i];
      const bool aNearer = glm::length(line.Point_A - own) < glm::length(line.Point_B - own);
      const engine::Vec3 farEnd = aNearer ? line.Point_B : line.Point_A;
      const float a = angle(d, own - farEnd);
      // The first line sets the mark to beat. A tie goes to the later line: angles of 30 and 30
      // choose index 1.
      if (i == 0 || a <= best) {
        best = a;
        chosen = i;
      }
    }
  }
  const Line_Class line = _LinePassingOverPoint[chosen];
  d = line.farthestCorrected(d, own);
  Collision_Direction = d;
  log("Start lerping towards Farthest Corrected Dx");
  startRoutine(move(line, d));
}

// Both arguments are taken by value because the routine goes on after onParticleCollision has
// returned and its locals are gone.
engine::Routine AddMotionOnParticlesCollision::move(Line_Class line, engine::Vec3 direction) {
  if (_isRunning) co_return;
  _isRunning = true;
  const engine::Vec3 start = transform().position();
  const float len = glm::length(direction);
  // Only the heading of `direction` counts: (3, 4, 0) with a StepSize of 10 gives an offset of (6,
  // 8, 0). A near-zero direction leaves end equal to start and avoids dividing by zero.
  const engine::Vec3 end = start + (len > 1e-5f ? direction / len * StepSize : engine::Vec3(0));
  double elapsed = 0;
  while (elapsed < kJourney) {
    co_await engine::NextFixedStep{};
    elapsed += time().fixedDeltaTime();
    // The quarter sine starts fast and slows down: after 1.5 of the 3 seconds t is about 0.71, so
    // 71% of the way is done.
    const float t =
        std::clamp(static_cast<float>(std::sin(elapsed / kJourney * std::numbers::pi / 2)), 0.0f, 1.0f);
    const engine::Vec3 next = start + (end - start) * t;
    // Tested before the position is set, so on a stop the object stays at its last accepted point.
    if (!line.contains(next)) {
      log("next lerp point is out of line - lerping is stopped !!");
      break;
    }
    transform().setPosition(next);
  }
  // Reached after a full journey and after an early stop alike, so the next hit can start a new
  // move.
  _isRunning = false;
}
