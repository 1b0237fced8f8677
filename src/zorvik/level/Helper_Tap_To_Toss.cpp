/*
 * Switches on two hint animators one after the other from a single timed routine, begun in start.
 */
#include "zorvik/level/Helper_Tap_To_Toss.h"

#include "engine/anim/Animator.h"

void Helper_Tap_To_Toss::describe(engine::ComponentTypeBuilder<Helper_Tap_To_Toss>& type) {
  type.field("tapHandAnimator", &Helper_Tap_To_Toss::tapHandAnimator)
      .field("tossTheEggAnimator", &Helper_Tap_To_Toss::tossTheEggAnimator);
}

void Helper_Tap_To_Toss::start() { startRoutine(show()); }

engine::Routine Helper_Tap_To_Toss::show() {
  // A second call during the waits ends here, so the sequence does not overlap itself.
  if (_isRunning) co_return;
  _isRunning = true;
  co_await engine::WaitSeconds{1};
  if (tapHandAnimator) tapHandAnimator->setEnabled(true);
  co_await engine::WaitSeconds{0.5};
  if (tossTheEggAnimator) tossTheEggAnimator->setEnabled(true);
  _isRunning = false;
}
