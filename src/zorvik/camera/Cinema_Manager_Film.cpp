// The intro film, step by step. Times are game seconds; "next" waits for the Next button.
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/RigidBody.h"
#include "zorvik/camera/Cinema_Manager.h"
#include "zorvik/camera/UI_Slides_Controller.h"
#include "zorvik/core/Game_Manager.h"

using engine::Vec3;

namespace {

void setActive(const engine::ObjectHandle& o, bool active) {
  if (engine::SceneObject* s = o.get()) s->setActive(active);
}

// A subtitle change hosted by the film, so leaving the film stops it too.
engine::Routine slide(engine::ComponentHandle<UI_Slides_Controller> slides, double fadeTime) {
  // With no slides controller this finishes at once and the film goes on without subtitles.
  if (UI_Slides_Controller* s = slides.get()) co_await s->Change_Slides(fadeTime);
}

}  // namespace

engine::Routine Cinema_Manager::IntroFilm(Self self) {
  // One film at a time. Activate_PlayCamera clears the flag when it stops the routine.
  if (self->_introFilmRunning) co_return;
  self->_introFilmRunning = true;
  Cinema_Manager& c = *self;  // the film ends with its host
  Game_Manager* manager = Game_Manager::existing();
  const SoundManagerClass::Clips* clips =
      manager && manager->SoundManager ? &manager->SoundManager->clips : nullptr;
  // Picks a clip by member pointer, or gives an empty clip when there is no sound manager, so the
  // steps below need no checks of their own.
  auto clip = [clips](SoundManagerClass::Clip SoundManagerClass::Clips::*which) {
    return clips ? clips->*which : SoundManagerClass::Clip{};
  };
  // These three lookups return an empty handle for a rig the scene lacks. The moves and shakes
  // return at once on an empty object, so a short Camera list skips steps instead of reading past
  // the end.
  auto cam = [&c](std::size_t i) { return i < c.Camera.size() ? c.Camera[i] : engine::ObjectHandle{}; };
  auto cyl = [&c](std::size_t i) {
    return i < c.Camera_Cylinder.size() ? c.Camera_Cylinder[i] : engine::ObjectHandle{};
  };
  auto lens = [&c](std::size_t i) {
    return i < c.Camera_Main.size() ? c.Camera_Main[i] : engine::ObjectHandle{};
  };
  const auto slides = c.slidesController;
  using Music = SoundManagerClass;

  // 1: the opening music fades in.
  c._startMusic = c.startSound(clip(&Music::Clips::Cinema_StartClip), Music::musicGroup, 1);
  c.fadeSound(c._startMusic, 1, 1);
  co_await engine::WaitSeconds{1};
  // 2-10: above the clouds, down to the land.
  co_await Rotate(self, cyl(0), {0, -180, 0}, 10);
  co_await slide(slides, 1);
  co_await engine::WaitSeconds{2};
  co_await Translate_Dual(self, cam(0), lens(0), {0, -90, 0}, {0, 0, 18.5f}, 5);
  co_await WaitForNextButtonPress(self);
  co_await slide(slides, 1);
  co_await engine::WaitSeconds{2};
  co_await Rotate(self, lens(0), {-68.6f, 0, 0}, 5);
  co_await WaitForNextButtonPress(self);
  // 11-27: the castle and its fairy.
  c.startRoutine(Activate_Camera(self, cam(1), 2));
  // The switch to rig 1 was started without being awaited: its 2 s fade takes 1 s to cover the
  // screen and 1 s to clear. The 1 s wait below therefore lands the sky change near the moment the
  // mask is fullest.
  setActive(c.Fairy_Castle, true);
  co_await engine::WaitSeconds{1};
  c.setSky(c.Overclouds_Skybox);
  co_await slide(slides, 0);
  co_await engine::WaitSeconds{2};
  // The rig gets a zero shift and stays put; only its lens moves, 7.5 units along local z.
  co_await Translate_Dual(self, cam(1), lens(1), {0, 0, 0}, {0, 0, 7.5f}, 5);
  co_await engine::WaitSeconds{0.5};
  // A full turn, which works because Rotate interpolates the angles themselves: halfway it is at
  // -180 from the start, and it ends facing as it began.
  co_await Rotate(self, cyl(1), {0, -360, 0}, 10);
  co_await slide(slides, 1);
  co_await engine::WaitSeconds{2};
  co_await WaitForNextButtonPress(self);
  co_await slide(slides, 1);
  co_await engine::WaitSeconds{2};
  co_await Translate_Rotate(self, cam(1), lens(1), {0, 23, 0}, {10, 0, 0}, 3);
  co_await Translate(self, lens(1), {0, 0, 1.8f}, 5);
  co_await WaitForNextButtonPress(self);
  co_await slide(slides, 1);
  co_await Rotate(self, cyl(1), {0, -360, 0}, 10);
  co_await WaitForNextButtonPress(self);
  // 28-43: the lands below.
  c.startRoutine(Activate_Camera(self, cam(2), 2));
  setActive(c.Fairy_Castle, false);
  co_await engine::WaitSeconds{1};
  co_await slide(slides, 0);
  c.setSky(c.Worldmap_Skybox);
  // The waits since the switch to rig 2 add up to 3 s, longer than its 2 s fade, so
  // _isActivatingCamera is clear again before the next switch.
  co_await engine::WaitSeconds{2};
  co_await WaitForNextButtonPress(self);
  co_await slide(slides, 1);
  co_await Rotate(self, cyl(2), {0, -180, 0}, 10);
  co_await WaitForNextButtonPress(self);
  co_await slide(slides, 1);
  co_await engine::WaitSeconds{2};
  // Three straight cuts, 3 s each. These are awaited because Activate_Camera drops a call made
  // while another is in progress.
  for (std::size_t r : {3u, 4u, 5u}) {
    co_await Activate_Camera(self, cam(r), 0);
    co_await engine::WaitSeconds{3};
  }
  co_await WaitForNextButtonPress(self);
  // 44-58: the volcano wakes and erupts.
  c.fadeSound(c._startMusic, 0, 6);
  co_await slide(slides, 1);
  co_await engine::WaitSeconds{2};
  // Started in the background and kept in _shake, since a shake has no end of its own and must be
  // stopped by handle. Factor 5 halves each leg to 0.0625 s.
  c._shake = c.startRoutine(Shake_Camera(self, cam(5), {10, 0, 10}, 5));
  c._cracking = c.startSound(clip(&Music::Clips::VolcanoCrackingClip), Music::sfxGroup, 0.25f);
  c.fadeSound(c._cracking, 0.5f, 1);
  co_await slide(slides, 1);
  co_await engine::WaitSeconds{2};
  co_await WaitForNextButtonPress(self);
  c.fadeSound(c._cracking, 0, 3);
  co_await slide(slides, 1);
  c._volcanoSfx = c.startSound(clip(&Music::Clips::VolcanoSfxClip), Music::sfxGroup, 1);
  c.fadeSound(c._volcanoSfx, 0.3f, 18);
  c._suspense = c.startSound(clip(&Music::Clips::Cinema_SuspenseClip), Music::musicGroup, 1);
  c.fadeSound(c._suspense, 1, 18);
  // Has to happen before rig 5 is translated below: both routines write the rig's local position.
  // It also clears the flag that would refuse the next shake.
  c.stopShake();
  co_await engine::WaitSeconds{2};
  c.spawn(c.VolcanoExplosionWave);
  co_await engine::WaitSeconds{2};
  c.spawn(c.VolcanoShortFlames);
  co_await engine::WaitSeconds{2};
  c.spawn(c.VolcanoLongFlames);
  // Tells Activate_PlayCamera that the flames already exist, so it doesn't spawn a second set.
  c.volcInstanciated = true;
  co_await engine::WaitSeconds{5};
  co_await slide(slides, 1);
  co_await engine::WaitSeconds{2};
  co_await Translate(self, cam(5), {-890, 0, 277}, 2);
  co_await engine::WaitSeconds{2};
  co_await WaitForNextButtonPress(self);
  // 59-67: the blast reaches the castle.
  c.startRoutine(Activate_Camera(self, cam(6), 2));
  co_await engine::WaitSeconds{1};
  co_await slide(slides, 0);
  c._shake = c.startRoutine(Shake_Camera(self, cam(6), {2.5f, 0, 2.5f}, 0));
  co_await engine::WaitSeconds{5};
  c.stopShake();
  co_await Activate_Camera(self, cam(7), 0);
  c.setSky(c.Overclouds_Skybox);
  // A shake holds on to one object, so each new rig needs the old shake stopped and its own
  // started.
  c._shake = c.startRoutine(Shake_Camera(self, cam(7), {2.5f, 0, 2.5f}, 0));
  co_await engine::WaitSeconds{5};
  c.stopShake();
  co_await Activate_Camera(self, cam(8), 0);
  // Sideways only. This one isn't stopped after its 5 s but runs on until the stopShake near the
  // end of the film.
  c._shake = c.startRoutine(Shake_Camera(self, cam(8), {2.5f, 0, 0}, 0));
  co_await engine::WaitSeconds{5};
  co_await slide(slides, 1);
  co_await engine::WaitSeconds{2};
  // 68-75: the castle egg is thrown off, the fairy saves it.
  if (engine::RigidBody* egg = c.CastleEgg.get()) egg->addForce({1750, 3500, 0});
  co_await engine::WaitSeconds{1};
  // From here fixedUpdate lifts the egg, for about 7 s: the waits of 1 s and 5 s, then the 1 s
  // mask fade.
  c._isDefyingGravity = true;
  // Switched on directly, not through SetActive_Camera, so rig 8 stays active beside it until the
  // change to rig 10.
  setActive(cam(9), true);
  co_await engine::WaitSeconds{1};
  // Equal and opposite to the sideways part of the first push.
  if (engine::RigidBody* egg = c.CastleEgg.get()) egg->addForce({-1750, 0, 0});
  co_await engine::WaitSeconds{5};
  // The mask stays opaque until the matching call with false, which hides the egg's jump, the
  // camera change and the new sky.
  co_await FadeCameraMask(self, true);
  setActive(c.Fairy_SafingEgg, true);
  // The lift must end before Landing_Egg takes over the egg's movement.
  c._isDefyingGravity = false;
  if (engine::RigidBody* egg = c.CastleEgg.get()) egg->object().transform().setLocalPosition({50, -2260, 0});
  c.SetActive_Camera(cam(10));
  c.setSky(c.Worldmap_Skybox);
  co_await slide(slides, 0);
  co_await FadeCameraMask(self, false);
  co_await engine::WaitSeconds{2};
  co_await Landing_Egg(self);
  co_await WaitForNextButtonPress(self);
  // 77-81: the player's turn.
  co_await slide(slides, 1);
  co_await engine::WaitSeconds{2};
  co_await WaitForNextButtonPress(self);
  c.fadeSound(c._volcanoSfx, 0, 1);
  c.fadeSound(c._suspense, 0, 1);
  c.stopShake();
  co_await Activate_Camera(self, c.Main_Camera, 6);  // enters play mode, which ends the film here
  // Runs if Activate_Camera returned without entering play mode, as it does when another switch
  // still holds _isActivatingCamera.
  if (Cinema_Manager* d = self.get()) d->_introFilmRunning = false;
  co_await engine::NextFrame{};
}
