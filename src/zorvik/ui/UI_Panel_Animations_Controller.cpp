/*
 * Drives a panel through open and closed states by scaling its frame and switching its object on
 * and off. LoadPanel and UnLoadPanel do the bookkeeping with the manager, then start a routine
 * that plays the sound and the scale legs. Every close path sets _closing and _closeOption and
 * ends in finishClose, which does its work once per request. _isRunning marks an animation in
 * progress, and prepare must succeed before either direction goes ahead.
 */
#include "zorvik/ui/UI_Panel_Animations_Controller.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/services/SoundManagerClass.h"
#include "zorvik/ui/ScaleTween.h"

namespace {

constexpr const char* kObbScene = "OBB_Downloader";

}  // namespace

void UI_Panel_Animations_Controller::describe(
    engine::ComponentTypeBuilder<UI_Panel_Animations_Controller>& type) {
  type.method("LoadPanel", static_cast<void (UI_Panel_Animations_Controller::*)()>(
                               &UI_Panel_Animations_Controller::LoadPanel))
      .method("UnLoadPanel", static_cast<void (UI_Panel_Animations_Controller::*)()>(
                                 &UI_Panel_Animations_Controller::UnLoadPanel));
}

void UI_Panel_Animations_Controller::awake() { prepare(); }

// Looks for the frame once and returns the remembered outcome afterwards. The authored scale has
// to be read before the frame is set to zero; a second run would store zero as InitialScale and
// the panel could never grow again.
bool UI_Panel_Animations_Controller::prepare() {
  if (_prepared) return !_frameMissing;
  _prepared = true;
  engine::SceneObject* f = Game_Manager::getChildGameObject(&object(), "Frame");
  if (!f) {
    _frameMissing = true;
    engine::log::error("UI_Panel_Animations_Controller : \nCan't find frame");
    return false;
  }
  FrameGameObject = f->handle();
  InitialScale = f->transform().localScale();
  // Invisible until first opened.
  f->transform().setLocalScale({0, 0, 0});
  return true;
}

bool UI_Panel_Animations_Controller::hasFrame() { return prepare(); }

engine::SceneObject* UI_Panel_Animations_Controller::frame() const { return FrameGameObject.get(); }

bool UI_Panel_Animations_Controller::exempt() const {
  const std::string& n = object().name();
  return n == "FastForwarding_Up" || n == "FastForwarding_Down";
}

// Without a scene manager this answers false, so the panel is then treated as being in an ordinary
// scene.
bool UI_Panel_Animations_Controller::inObbScene() const {
  auto* scenes = world().service<engine::SceneManager>();
  return scenes && scenes->activeSceneName() == kObbScene;
}

void UI_Panel_Animations_Controller::playSound(const char* clip) const {
  SoundManagerClass::PlayIn(world(), clip, kSoundVolume);
}

void UI_Panel_Animations_Controller::LoadPanel() { LoadPanel(AddToActiveDialogs::Enabled, true, true); }

void UI_Panel_Animations_Controller::LoadPanel(AddToActiveDialogs selectedOption) {
  LoadPanel(selectedOption, true, true);
}

void UI_Panel_Animations_Controller::LoadPanel(AddToActiveDialogs selectedOption, bool bringToFront,
                                               bool pausePlayTimer) {
  // Opening is refused during either animation, so a panel that is closing has to finish before it
  // can open again.
  if (_isRunning) return;
  if (!prepare()) return;
  Game_Manager* manager = Game_Manager::Instance();
  if (manager) manager->sleepTimeout = Game_Manager::SleepTimeout::SystemSetting;
  // Read before the timer is paused below, and kept so that finishClose can hand the same value to
  // Remove_From_Dialogs.
  Master_TimeScale = static_cast<float>(world().time().timeScale());

  object().setActive(true);
  object().setAsLastSibling();
  // Moves the panel's parent to the slot before the last in its holder: with five children that is
  // index 3. With a single child the result would be -1, which the max raises to 0.
  if (bringToFront)
    if (engine::SceneObject* root = object().parent())
      if (engine::SceneObject* holder = root->parent())
        root->setSiblingIndex(std::max(0, static_cast<int>(holder->childCount()) - 2));

  const bool obb = inObbScene();
  // In the scene named by kObbScene neither the timer nor the dialog list is touched; the closing
  // code makes the same test.
  if (manager && !obb) {
    if (pausePlayTimer) manager->_Timer_Manager.Pause_MasterTimer();
    if (!exempt() && selectedOption == AddToActiveDialogs::Enabled)
      manager->Add_To_Active_Dialogs(object(), Master_TimeScale);
  }
  // Hosted by the persistent manager so the animation survives the panel's own objects
  // being switched off meanwhile.
  if (manager)
    _openRoutine = manager->startRoutine(openAnimation(Self(this)));
  else
    _openRoutine = startRoutine(openAnimation(Self(this)));
}

void UI_Panel_Animations_Controller::UnLoadPanel() {
  if (_isRunning) return;
  UnLoadPanel(RemoveFromActiveDialogs::Enabled, true);
}

void UI_Panel_Animations_Controller::UnLoadPanel(RemoveFromActiveDialogs selectedOption) {
  if (_isRunning) return;
  UnLoadPanel(selectedOption, true);
}

// Unlike the two shorter forms, this one has no busy check, which is what lets it cut in on a
// running animation.
void UI_Panel_Animations_Controller::UnLoadPanel(RemoveFromActiveDialogs selectedOption,
                                                 bool unPausePlayTimer) {
  if (!prepare()) return;
  if (Game_Manager* manager = Game_Manager::existing())
    manager->sleepTimeout = Game_Manager::SleepTimeout::NeverSleep;
  // A close overrides an open (or an earlier close) still in progress: one routine drives
  // the frame, and the dialog entry made by the open is removed once, at the end.
  engine::RoutineScheduler& routines = world().routines();
  if (_openRoutine.running()) routines.stop(_openRoutine);
  if (_closeRoutine.running()) routines.stop(_closeRoutine);
  // Set before any path that can reach finishClose, which returns at once while _closing is false.
  _closing = true;
  _closeOption = selectedOption;
  if (!object().activeInHierarchy()) {
    // Nothing shows, so nothing to animate: end in the closed state at once.
    finishClose();
    return;
  }
  _closeRoutine = startRoutine(closeAnimation(Self(this), unPausePlayTimer));
}

engine::Routine UI_Panel_Animations_Controller::openAnimation(Self self) {
  UI_Panel_Animations_Controller* c = self.get();
  if (!c) co_return;
  c->_isRunning = true;
  if (!c->exempt()) c->playSound(kInSound);
  const engine::Vec3 initial = c->InitialScale;
  // For an authored scale of 2 the frame goes to 2.4, then 1.6, then 2.0, taking 0.75 s in all.
  for (float factor : {1.2f, 0.8f, 1.0f}) {
    engine::SceneObject* f = c->frame();
    if (!f) break;
    co_await ScaleTween::leg(f->handle(), initial * factor, kLegSeconds, true);
    // The panel may have been destroyed during the wait, so the old pointer must not be used until
    // the handle is resolved again.
    c = self.get();
    if (!c || !c->frame()) co_return;  // the panel went while it was opening
  }
  if (engine::SceneObject* f = c->frame()) f->transform().setLocalScale(initial);
  c->_isRunning = false;
  c->isLoaded = true;
}

engine::Routine UI_Panel_Animations_Controller::closeAnimation(Self self, bool resume) {
  UI_Panel_Animations_Controller* c = self.get();
  if (!c) co_return;
  c->_isRunning = true;
  // The timer resumes as the closing animation begins, not after its two legs, which last 0.5 s
  // together.
  if (!c->inObbScene() && resume)
    if (Game_Manager* manager = Game_Manager::existing()) manager->_Timer_Manager.Resume_MasterTimer();
  if (!c->exempt()) c->playSound(kOutSound);
  const engine::Vec3 initial = c->InitialScale;
  for (float factor : {1.2f, 0.0f}) {
    engine::SceneObject* f = c->frame();
    if (!f) break;
    co_await ScaleTween::leg(f->handle(), initial * factor, kLegSeconds, true);
    c = self.get();
    if (!c || !c->frame()) co_return;  // the panel went while it was closing
  }
  c->finishClose();
}

void UI_Panel_Animations_Controller::closeNow() {
  // A panel that is inactive, not loaded and not animating is already closed, so the dialog list
  // is left alone. An active object or either flag is enough to go on.
  if (!object().activeSelf() && !isLoaded && !_isRunning) return;
  engine::RoutineScheduler& routines = world().routines();
  if (_openRoutine.running()) routines.stop(_openRoutine);
  if (_closeRoutine.running()) routines.stop(_closeRoutine);
  _closing = true;
  // Set explicitly, since _closeOption may still hold Disabled from an earlier close.
  _closeOption = RemoveFromActiveDialogs::Enabled;
  finishClose();
}

void UI_Panel_Animations_Controller::finishClose() {
  if (!_closing) return;
  // Cleared before the object is deactivated, because that can call onDisable, which would enter
  // finishClose again and remove the dialog entry twice.
  _closing = false;
  if (engine::SceneObject* f = frame()) f->transform().setLocalScale({0, 0, 0});
  // Deactivating the host ends the close routine once this step is over.
  if (object().activeSelf()) object().setActive(false);
  // Repeats the exempt and scene conditions under which LoadPanel adds an entry; the two must be
  // changed together.
  if (!exempt() && !inObbScene() && _closeOption == RemoveFromActiveDialogs::Enabled)
    if (Game_Manager* manager = Game_Manager::existing())
      manager->Remove_From_Dialogs(object(), Master_TimeScale);
  isLoaded = false;
  // Lets LoadPanel accept the panel again, also when the routine that set the flag was stopped
  // midway.
  _isRunning = false;
}

void UI_Panel_Animations_Controller::onDisable() {
  // Switched off from outside while closing: the close routine ended with its host, so
  // finish the close here rather than leave the panel half-closed in the dialog list.
  if (_closing) finishClose();
}
