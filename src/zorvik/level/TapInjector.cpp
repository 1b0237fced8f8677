/*
 * Replays recorded taps as pointer input. For the given frame, inject queues the matching presses
 * and releases, and tapPoint turns each into a screen position.
 */
#include "zorvik/level/TapInjector.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"

namespace {
// On the playfield, below the top bar: (270, 600) on the 540x960 screen.
const engine::Vec2 kPlayfieldFraction{0.5f, 0.625f};
}  // namespace

void TapInjector::inject(int frame, engine::Input& input, engine::World& world) const {
  for (const LevelTap& t : _taps) {
    // The point is worked out separately for press and release, so a moving target is followed. A
    // tap with both in one frame is pressed first, then released.
    if (t.down == frame) input.injectPointerDown(tapPoint(t, world));
    if (t.up == frame) input.injectPointerUp(tapPoint(t, world));
  }
}

engine::Vec2 TapInjector::tapPoint(const LevelTap& tap, engine::World& world) const {
  const engine::Vec2 playfield = _screenSize * kPlayfieldFraction;
  if (tap.target.empty()) return playfield;
  engine::SceneObject* target = world.findByPath(tap.target);
  engine::Camera* camera = engine::Camera::main(world);
  if (!target || !camera) {
    // A missing target or camera is logged and the tap still lands, on the playfield; the object
    // is named first if both are missing.
    engine::log::error("TapInjector : \nno {} to tap at \"{}\"", target ? "camera" : "object", tap.target);
    return playfield;
  }
  const engine::Vec3 p = camera->worldToScreenPoint(target->transform().position());
  return {p.x, p.y};
}
