/*
 * Shows the Start panel and, on Deactivate(), moves the game into play. The manager's _gameStarted
 * is the shared switch: Deactivate() sets it, after which Activate() does nothing and Initialize()
 * hides the content. Fading runs in its own routine, so the rest of the start-up goes on at once.
 * From there the path splits on whether a player file exists: without one, newUserLater() opens
 * the entry panel after a delay; with one, the map's displays, welcome, store and achievements
 * follow.
 */
#include "zorvik/ui/StartGamePanel_Controller.h"
#include "zorvik/economy/Store_Panel_Controller.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/economy/Achievements.h"
#include "zorvik/level/GameCanvas_Controller.h"
#include "zorvik/map/MapRecord.h"
#include "zorvik/ui/NewUser_Panel_Controller_FastEntry.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiFade.h"
#include "zorvik/ui/UiTexts.h"
#include "zorvik/ui/WelcomePanel_Controller.h"

void StartGamePanel_Controller::describe(engine::ComponentTypeBuilder<StartGamePanel_Controller>& type) {
  type.method("Activate", &StartGamePanel_Controller::Activate)
      .method("Initialize", &StartGamePanel_Controller::Initialize)
      .method("Deactivate", &StartGamePanel_Controller::Deactivate);
}

void StartGamePanel_Controller::awake() {
  _content = Game_Manager::getChildGameObject(&object(), "Content");
  if (_content) {
    auto* group = _content->getComponent<engine::ui::CanvasGroup>();
    // The fade needs a CanvasGroup to drive, so one is added when the content has none.
    _canvasGroup = group ? group : &_content->addComponent<engine::ui::CanvasGroup>();
  }
  startBtnTxt = UiTexts::find(&object(), "startBtnTxt");
  if (Game_Manager* m = Game_Manager::Instance()) m->Controllers.StartGamePanel = this;
}

void StartGamePanel_Controller::start() { UiTexts::localize(startBtnTxt, "dKey_buttonTxt_start", 27); }

bool StartGamePanel_Controller::isShowing() const { return _content && _content->activeInHierarchy(); }

void StartGamePanel_Controller::Activate() {
  Game_Manager* gm = Game_Manager::existing();
  if (gm && gm->_gameStarted) return;
  object().setActive(true);
  PanelParts::moveToNextToLast(object());
  if (_content) _content->setActive(true);
  if (_canvasGroup) _canvasGroup->alpha = 1;
  _isActive = true;
}

// Brings content, alpha and _isActive in line with _gameStarted without a fade: a started game
// gives hidden, 0 and false, any other state shown, 1 and true. With no manager the game counts as
// not started.
void StartGamePanel_Controller::Initialize() {
  Game_Manager* gm = Game_Manager::existing();
  const bool started = gm && gm->_gameStarted;
  if (_content) _content->setActive(!started);
  if (_canvasGroup) _canvasGroup->alpha = started ? 0 : 1;
  _isActive = !started;
}

void StartGamePanel_Controller::Deactivate() {
  _isActive = false;
  if (!_isRunning) startRoutine(fadeOut(Self(this)));
  Game_Manager* gm = Game_Manager::existing();
  if (!gm) return;
  // Set before the split below, so it holds for new and returning players alike.
  gm->_gameStarted = true;
  if (!map_record::playerFileExists()) {
    startRoutine(newUserLater(Self(this)));
    // A new player has no progress to report yet, so the steps for returning players are skipped.
    return;
  }
  // Each controller is optional; one that is not registered is passed over and the others still
  // run.
  if (GameCanvas_Controller* canvas = gm->Controllers.GameCanvas.get()) canvas->ShowDisplays();
  if (WelcomePanel_Controller* w = gm->Controllers.WelcomePanel.get()) w->ActivateLater(kWelcomeDelay);
  if (Store_Panel_Controller* store = gm->Controllers.StorePanel.get()) store->WatchFreeDiamonds();
  reportAchievements(gm->bringupStartupGuideFlag, map_record::latestUnlockedChapter());
}

void StartGamePanel_Controller::reportAchievements(bool guidePending, int chapter) {
  // The guide counts as done once it is no longer pending, whatever the chapter.
  if (!guidePending) Achievements::UnlockAchievement(Achievements::kStartupGuide);
  if (Game_Manager* gm = Game_Manager::existing())
    gm->DebugLog("############### latestUnlockedChapter: " + std::to_string(chapter));
  // Chapter achievements exist here for 2 to 6 only. Chapter 4 reports 4, 3 and 2; chapter 1
  // reports none.
  if (chapter < 2 || chapter > 6) return;
  for (int c = chapter; c >= 2; --c) Achievements::UnlockAchievement(Achievements::forChapter(c));
}

engine::Routine StartGamePanel_Controller::fadeOut(Self self) {
  StartGamePanel_Controller* c = self.get();
  // Deactivate() tests _isRunning before starting the routine, and it is tested again here because
  // the flag is only set on the next line.
  if (!c || c->_isRunning) co_return;
  c->_isRunning = true;
  co_await UiFade::fade(c->_canvasGroup, 0.0f, kFadeSeconds);
  // The component may have gone during the fade, so the pointer from before the wait must not be
  // used again.
  if (!(c = self.get())) co_return;
  c->_isRunning = false;
  // Switched off only after the fade, since hiding the content earlier would cut it short.
  if (c->_content) c->_content->setActive(false);
}

engine::Routine StartGamePanel_Controller::newUserLater(Self self) {
  co_await engine::WaitSeconds{kNewUserDelay};
  if (!self) co_return;
  Game_Manager* gm = Game_Manager::existing();
  if (!gm) co_return;
  gm->DebugLog("File not found - activating new user panel...");
  if (NewUser_Panel_Controller_FastEntry* panel = gm->Controllers.NewUserPanel_FastEntry.get())
    panel->Activate();
  else
    engine::log::warn(
        "StartGamePanel_Controller : \nNewUserPanel_FastEntry is not registered; no new player made");
}
