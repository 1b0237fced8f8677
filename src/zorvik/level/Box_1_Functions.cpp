/*
 * Gives the opening animation small steps to call: fire an unlock trigger, spawn an effect at a
 * marker, remove the box. The steps keep no shared state and don't check their order, so the
 * sequence rests with the caller. The exception is the box burst, which schedules the removal
 * itself.
 */
#include "zorvik/level/Box_1_Functions.h"

#include "engine/anim/Animator.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "zorvik/level/LevelAudio.h"

namespace {
// The animators need a trigger of exactly this name; locks and laces share it.
constexpr const char* kUnlocked = "_unLocked";

// An unassigned animator is skipped, so a box may lack a lock or a lace.
void unlock(const engine::ComponentHandle<engine::Animator>& animator) {
  if (animator) animator->setTrigger(kUnlocked);
}
}  // namespace

void Box_1_Functions::describe(engine::ComponentTypeBuilder<Box_1_Functions>& type) {
  using B = Box_1_Functions;
  // The quoted names are how scene data and animation events reach these members, so renaming one
  // here cuts off whatever was saved under the old name. That includes the spelling of
  // boxParticlesPostion.
  type.field("leftLockAnimator", &B::leftLockAnimator)
      .field("rightLockAnimator", &B::rightLockAnimator)
      .field("leftLaceAnimator", &B::leftLaceAnimator)
      .field("rightLaceAnimator", &B::rightLaceAnimator)
      .field("unlockParticles", &B::unlockParticles)
      .field("boxParticles", &B::boxParticles)
      .field("rightParticlesPosition", &B::rightParticlesPosition)
      .field("leftParticlesPosition", &B::leftParticlesPosition)
      .field("boxParticlesPostion", &B::boxParticlesPostion)
      .method("Animate_Left_Lock", &B::Animate_Left_Lock)
      .method("Animate_Right_Lock", &B::Animate_Right_Lock)
      .method("Animate_Left_Lace", &B::Animate_Left_Lace)
      .method("Animate_Right_Lace", &B::Animate_Right_Lace)
      .method("Instantiate_Unlock_Particles_Left", &B::Instantiate_Unlock_Particles_Left)
      .method("Instantiate_Unlock_Particles_Right", &B::Instantiate_Unlock_Particles_Right)
      .method("Instantiate_Box_Open_Particles", &B::Instantiate_Box_Open_Particles)
      .method("Kill_Box", &B::Kill_Box)
      .method("DoNothing", &B::DoNothing);
}

void Box_1_Functions::Animate_Left_Lock() { unlock(leftLockAnimator); }
void Box_1_Functions::Animate_Right_Lock() { unlock(rightLockAnimator); }

// The laces play the press sound even when their animator is unassigned; the locks are silent.
void Box_1_Functions::Animate_Left_Lace() {
  unlock(leftLaceAnimator);
  level_audio::playNamed("BoxButtonPress_Clip");
}

void Box_1_Functions::Animate_Right_Lace() {
  unlock(rightLaceAnimator);
  level_audio::playNamed("BoxButtonPress_Clip");
}

// Spawns nothing if either the effect or its marker is unassigned.
void Box_1_Functions::spawnAt(const engine::TemplateRef& effect, const engine::ObjectHandle& marker) {
  if (!effect || !marker) return;
  const engine::Vec3 at = marker->transform().position();
  // The identity rotation, w first: the effect takes the marker's position but not its
  // orientation.
  const engine::Quat none{1, 0, 0, 0};
  world().instantiate(effect, &at, &none);
}

// Both sides share one effect and differ only in the marker.
void Box_1_Functions::Instantiate_Unlock_Particles_Left() { spawnAt(unlockParticles, leftParticlesPosition); }
void Box_1_Functions::Instantiate_Unlock_Particles_Right() {
  spawnAt(unlockParticles, rightParticlesPosition);
}

void Box_1_Functions::Instantiate_Box_Open_Particles() {
  spawnAt(boxParticles, boxParticlesPostion);
  // The box stays for 0.8 s after the burst appears, which lets the effect cover its
  // disappearance. The removal is scheduled even if no effect was spawned. The method is given by
  // name as text, so a rename must be made here too.
  invoke("Kill_Box", kKillSeconds);
}

// Destroys the whole object, not just this component.
void Box_1_Functions::Kill_Box() { world().destroy(object()); }
