/*
 * Slides the loading shaft between two local positions, with one coroutine serving both loading
 * (down) and firing (up). The direction picks the running flag, the sound, the end points and the
 * final collider state, so a change to the timing affects both moves.
 */
#include "zorvik/level/Cannon_2_Controller.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/time/Time.h"
#include "zorvik/services/SoundManagerClass.h"

namespace {
const engine::Vec3 kShaftUp{0, 0, 0};
const engine::Vec3 kShaftDown{0, -1.5f, 0};
constexpr double kShaftTime = 0.1;
}  // namespace

void Cannon_2_Controller::describe(engine::ComponentTypeBuilder<Cannon_2_Controller>& type) {
  type.field("LoadingShaft", &Cannon_2_Controller::LoadingShaft)
      .field("AutoFire", &Cannon_2_Controller::AutoFire);
  describeCannon(type);
}

engine::Routine Cannon_2_Controller::moveShaft(bool down) {
  // A reference, so that setting and clearing busy writes the member flag of this direction.
  bool& busy = down ? _isRunning : _isRunning_2;
  if (busy) co_return;
  busy = true;
  SoundManagerClass::PlayIn(world(), down ? "Cannon2Loading_Clip" : "Cannon2Firing_Clip");
  const engine::Vec3 from = down ? kShaftUp : kShaftDown;
  const engine::Vec3 to = down ? kShaftDown : kShaftUp;
  double elapsed = 0;
  while (elapsed < kShaftTime) {
    co_await engine::NextFixedStep{};
    elapsed += time().fixedDeltaTime();
    // With 0.02 s steps the second step gives t = 0.4, which puts a descending shaft at y = -0.6.
    const float t = static_cast<float>(std::clamp(elapsed / kShaftTime, 0.0, 1.0));
    if (LoadingShaft) LoadingShaft->transform().setLocalPosition(from + (to - from) * t);
  }
  if (LoadingShaft) LoadingShaft->transform().setLocalPosition(to);
  if (BodyCollider) BodyCollider->setActive(!down);
  busy = false;
}
