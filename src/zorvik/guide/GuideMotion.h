#pragma once
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class RectTransform;
}

// The timed moves of the guide's figures, all in game time and interpolated per frame
// with the frame's step; each ends exactly on its target.
class GuideMotion {
 public:
  // u³ · (u · (6u − 15) + 10) on u clamped to [0, 1].
  static double smootherstep(double u);

  // Anchored position from where it is to `to` over `seconds`, smootherstep eased.
  static engine::Routine fly(engine::ComponentHandle<engine::ui::RectTransform> rect, engine::Vec2 to,
                             double seconds);
  // Anchored position linearly from where it is to `to` over `seconds`.
  static engine::Routine slide(engine::ComponentHandle<engine::ui::RectTransform> rect, engine::Vec2 to,
                               double seconds);
  // Turns about the screen axis by `degrees` (linear in the angle); 0 s turns at once.
  static engine::Routine tilt(engine::ObjectHandle object, float degrees, double seconds);
  // Local scale linearly from where it is to `factor` times it.
  static engine::Routine scale(engine::ObjectHandle object, float factor, double seconds);
  // Local position linearly by `offset` over `seconds`.
  static engine::Routine shift(engine::ObjectHandle object, engine::Vec3 offset, double seconds);
  // Local position linearly to `target` over `seconds`.
  static engine::Routine shiftTo(engine::ObjectHandle object, engine::Vec3 target, double seconds);

 private:
  static engine::Routine moveAnchored(engine::ComponentHandle<engine::ui::RectTransform> rect,
                                      engine::Vec2 to, double seconds, bool eased);
};
