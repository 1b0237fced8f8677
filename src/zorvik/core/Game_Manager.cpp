/*
 * Keeps the single manager object alive across scene loads and steers the game between boot, map
 * and level scenes. Waking builds the sub-managers and enabling subscribes to scene loads; each
 * load then resets time and dialogs and shows the panels that fit the scene and the player's saved
 * state. Open dialogs sit in two parallel lists, panel and time scale, which the back key unwinds
 * from the end. Panels are reached through Controllers and tested before use, because a panel may
 * not be registered. The engine must be bound before Instance() can find or build a manager.
 */
#include "zorvik/core/Game_Manager.h"

#include "engine/audio/Audio.h"
#include "zorvik/content/GooglePlayAssetDeliveryManagerClass.h"
#include "zorvik/services/APPODEALManagerClass.h"
#include "zorvik/economy/AdsManagerClass.h"
#include "zorvik/economy/ExtrasManagerClass.h"
#include "zorvik/services/AnalyticsEvents.h"
#include "zorvik/services/FacebookManClass.h"
#include "zorvik/services/FirebaseManagerClass.h"
#include "zorvik/services/GPGManagerClass.h"
#include "zorvik/services/GameAnalyticsManagerClass.h"
#include "zorvik/services/LocalizationError.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/services/NotificationsManagerClass.h"
#include "zorvik/services/RateGame_Panel_Controller.h"
#include "zorvik/services/SoundManagerClass.h"

#include <algorithm>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "zorvik/camera/Cinema_Manager.h"
#include "zorvik/camera/EscapeCinema_Panel_Controller.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/core/SceneRequests.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/economy/DiamondsPanel_Controller.h"
#include "zorvik/economy/IconsPanel_Controller.h"
#include "zorvik/economy/ExtrasMenu_Controller.h"
#include "zorvik/economy/LivesPanel_Controller.h"
#include "zorvik/guide/FairyHelp_Controller.h"
#include "zorvik/guide/StartupGuide_Controller.h"
#include "zorvik/guide/skipStartupGuide_panelController.h"
#include "zorvik/level/GameOver_Panel_Controller.h"
#include "zorvik/level/LevelTitelPanel_Controller.h"
#include "zorvik/level/PausePanel_Controller.h"
#include "zorvik/level/ScorePanel_Controller.h"
#include "zorvik/level/TimerPanel_Controller.h"
#include "zorvik/level/Winning_Panel_Controller.h"
#include "zorvik/ui/ActivePanelCloser_Controller.h"
#include "zorvik/ui/ExitGame_Panel_Controller.h"
#include "zorvik/ui/NewUser_Panel_Controller_FastEntry.h"
#include "zorvik/ui/SigningInStatusPanel_Controller.h"
#include "zorvik/ui/StartGamePanel_Controller.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/Verifing_Panel_Controller.h"
#include "zorvik/ui/WelcomePanel_Controller.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

namespace {

// Held as a handle and read through get(), so code that runs while objects are going must expect
// null from it.
engine::ComponentHandle<Game_Manager> s_instance;
engine::Engine* s_engine = nullptr;

// Scene names are compared as exact text, so renaming one of these scenes without changing its
// constant sends it down the branch for ordinary levels.
constexpr const char* kPreparation = "Preparation";
constexpr const char* kObbDownloader = "OBB_Downloader";
constexpr const char* kGameCanvas = "GameCanvas";
constexpr const char* kWorldMap = "World_Map";

}  // namespace

// CommonMethods receives a reference to a manager whose later members are not built yet, so its
// constructor must not read them.
Game_Manager::Game_Manager() : CommonMethods(*this) {}
Game_Manager::~Game_Manager() = default;

void Game_Manager::describe(engine::ComponentTypeBuilder<Game_Manager>& type) {
  type.field("FileLoaded", &Game_Manager::FileLoaded)
      .field("focusOutlinerPrefab", &Game_Manager::focusOutlinerPrefab)
      .field("usingGooglePlayAssetDeliverySystem", &Game_Manager::usingGooglePlayAssetDeliverySystem)
      .method("Invoke_Return", &Game_Manager::Invoke_Return)
      .method("Update_Screens", &Game_Manager::Update_Screens)
      .method("QuitGame", &Game_Manager::QuitGame)
      .method("Change_First_Launch_State", &Game_Manager::Change_First_Launch_State)
      .method("Start_Game_Cinema_Film_Done", &Game_Manager::Start_Game_Cinema_Film_Done)
      .method("Disable_Screen_LandScapeRotation", &Game_Manager::Disable_Screen_LandScapeRotation);
}

// Passing null also forgets the manager, so existing() cannot hand out one that belonged to the
// departed engine.
void Game_Manager::bindEngine(engine::Engine* engine) {
  s_engine = engine;
  if (!engine) s_instance.reset();
}

engine::Engine* Game_Manager::boundEngine() { return s_engine; }

Game_Manager* Game_Manager::existing() { return s_instance.get(); }

Game_Manager* Game_Manager::Instance() {
  if (Game_Manager* m = s_instance.get()) return m;
  if (!s_engine) {
    engine::log::error("Game_Manager : \nno engine is bound; call installGame first");
    return nullptr;
  }
  engine::World& world = s_engine->world();
  // A manager registers itself only on waking, so one that is loaded but still asleep is unknown
  // to s_instance. Searching the loaded roots first keeps a second one from being built beside it.
  for (engine::SceneObject* root : world.roots())
    if (Game_Manager* m = root->getComponentInChildren<Game_Manager>(true)) {
      s_instance = m;
      return m;
    }
  engine::SceneObject* made = world.instantiate(engine::TemplateRef{kTemplateName});
  Game_Manager* m = made ? made->getComponentInChildren<Game_Manager>(true) : nullptr;
  if (!m) {
    engine::log::error("Game_Manager : \nthe template \"{}\" does not hold a Game_Manager", kTemplateName);
    // The object just built is useless without a manager, so it is removed; otherwise each failed
    // call would leave another copy in the world.
    if (made) world.destroy(*made);
    return nullptr;
  }
  // Registered now: when built inside a scene load the manager wakes only after it.
  s_instance = m;
  return m;
}

// With no loading panel registered the answer is false, so a missing panel never blocks the back
// key or the pause panel.
bool Game_Manager::loadingPanelActive() const {
  const Loading_Panel_Controller* loading = Controllers.LoadingPanel.get();
  return loading && loading->isActive();
}

// Builds the callbacks through which storage reaches the game. Each one captures a handle instead
// of `this` and tests it when called, so a call made after the manager has gone falls back to
// doing nothing, a warning, an empty result or the plain clock. Panels are looked up at call time
// too, because they may register long after the hooks are made.
StorageHooks Game_Manager::storageHooks() {
  StorageHooks hooks;
  engine::ComponentHandle<Game_Manager> self(this);
  hooks.toast = [self](const std::string& message) {
    if (toastMessages_Panel_Controller* toasts =
            self ? self->Controllers._toastMessages_Panel_Controller.get() : nullptr)
      toasts->toastMessage(message);
  };
  hooks.reloadPreparation = [self] {
    if (Loading_Panel_Controller* loading = self ? self->Controllers.LoadingPanel.get() : nullptr)
      loading->Activate_ReloadPreparation();
    else
      engine::log::warn("Game_Manager : \nno loading panel to reload the boot scene with");
  };
  hooks.clearGameStarted = [self] {
    if (self) self->_gameStarted = false;
  };
  hooks.fileLoaded = [self](const std::string& playerName) {
    if (self) AnalyticsEvents::fileLoaded(*self, playerName);
  };
  hooks.remoteAssetBundlesUrl = [self]() -> std::optional<std::string> {
    // No manager, no remote configuration yet and an empty address all give nullopt, so storage
    // never receives an empty string as an address.
    if (!self || !self->GameAnalyticsMan || !self->GameAnalyticsMan->remoteConfigArrived() ||
        self->GameAnalyticsMan->assetBundles_url.empty())
      return std::nullopt;
    return self->GameAnalyticsMan->assetBundles_url;
  };
  hooks.processLivesRecovery = [self](playerDataClass& record) {
    if (self) self->CommonMethods.processLivesRecovery_inTempData(record);
  };
  hooks.openVerifyingPanel = [self](const std::string& message) {
    if (Verifing_Panel_Controller* panel =
            self ? self->Controllers._Verifing_Panel_Controller.get() : nullptr)
      panel->Activate(message);
  };
  hooks.closeVerifyingPanel = [self] {
    if (Verifing_Panel_Controller* panel =
            self ? self->Controllers._Verifing_Panel_Controller.get() : nullptr)
      panel->Deactivate();
  };
  // Without the manager there is no live clock to ask, so the time comes from DateTimeText::now().
  hooks.now = [self] { return self ? self->CommonMethods.LiveDateTime() : DateTimeText::now(); };
  hooks.localize = [self](const std::string& keyName) -> std::string {
    if (!self || !self->LocalizationManager) return {};
    // A LocalizationError is logged and turned into an empty text, the same answer as when no
    // localization manager exists. Callers therefore cannot tell the two cases apart, and other
    // exceptions pass through.
    try {
      return self->LocalizationManager->GetKeyValue(keyName, true);
    } catch (const LocalizationError& e) {
      engine::log::warn("Game_Manager : \n{}", e.what());
      return {};
    }
  };
  return hooks;
}

void Game_Manager::awake() {
  // Instance() may have registered this very object before it woke, hence the test against `this`.
  // A real duplicate leaves before making any sub-manager, so its own onDestroy finds those
  // pointers null and does not disturb the registered manager.
  if (Game_Manager* other = s_instance.get(); other && other != this) {
    engine::log::warn("Game_Manager : \na second manager was created; it is removed");
    world().destroy(object().root());
    return;
  }
  s_instance = this;
  // The root is marked rather than this object alone, so everything the manager's hierarchy holds
  // survives the load with it.
  world().dontDestroyOnLoad(object().root());
  object().setName(kObjectName);
  sleepTimeout = SleepTimeout::NeverSleep;
  // Each sub-manager is made only when its pointer is still null, so one that was put in place
  // before waking is kept.
  if (!GooglePlayAssetDeliveryMan)
    GooglePlayAssetDeliveryMan = std::make_unique<GooglePlayAssetDeliveryManagerClass>(*this);
  // Shared because storage holds it as well; it has to exist before StorageManager is made further
  // down.
  if (!GPGManager) GPGManager = std::make_shared<GPGManagerClass>(*this);
  if (!GameAnalyticsMan) GameAnalyticsMan = std::make_unique<GameAnalyticsManagerClass>(*this);
  if (!FirebaseManager) FirebaseManager = std::make_unique<FirebaseManagerClass>(*this);
  if (!FacebookManager) FacebookManager = std::make_unique<FacebookManClass>(*this);
  if (!APPODEALManager) APPODEALManager = std::make_unique<APPODEALManagerClass>(*this);
  if (!AdsManager) AdsManager = std::make_unique<AdsManagerClass>(*this);
  if (!ExtrasManager) ExtrasManager = std::make_unique<ExtrasManagerClass>(*this);
  if (!NotificationsMan) {
    NotificationsMan = std::make_unique<NotificationsManagerClass>(*this);
    // The lives-ready notification fires when the lives stock is full again.
    NotificationsMan->totalRecoveryTime = [this]() -> std::int64_t {
      return CommonMethods.getTotalRecoveryTime();
    };
  }
  if (!StorageManager) {
    // Storage is made even without an engine service, using default paths, since later code asks
    // it whether a saved file exists.
    auto* engine = world().service<engine::Engine>();
    StorageManager = std::make_unique<StorageManagerClass>(engine ? engine->paths() : engine::Paths{},
                                                           GPGManager, storageHooks());
  }
  // Without an engine service this stays null, and the localize hook then answers with an empty
  // text.
  if (!LocalizationManager)
    if (auto* engine = world().service<engine::Engine>())
      LocalizationManager =
          std::make_unique<LocalizationManagerClass>(engine->settings(), engine->paths().streamingAssetsPath);
  if (!SoundManager) {
    auto* engine = world().service<engine::Engine>();
    auto* audio = world().service<engine::Audio>();
    // Sound needs both the settings and the audio service. If either is missing the pointer stays
    // null, which is why start() tests it.
    if (engine && audio) {
      SoundManager = std::make_unique<SoundManagerClass>(engine->settings(), *audio);
      SoundManager->setHost(*this);
    } else {
      engine::log::warn("Game_Manager : \nno sound system; the game runs silent");
    }
  }
}

void Game_Manager::start() {
  // Waits for start() because the sound manager is only made in awake().
  if (SoundManager) SoundManager->ApplyStoredSwitches();
}

void Game_Manager::onEnable() {
  auto* scenes = world().service<engine::SceneManager>();
  // A token of zero means not subscribed. Testing it keeps a repeated enable from adding a second
  // callback, which would run the scene handling twice per load.
  if (!scenes || _sceneLoadedToken) return;
  engine::ComponentHandle<Game_Manager> self(this);
  _sceneLoadedToken = scenes->onSceneLoaded([self](const engine::SceneInfo& scene, engine::LoadSceneMode) {
    if (Game_Manager* m = self.get()) m->onSceneLoaded(scene);
  });
}

void Game_Manager::onDisable() {
  // The token is cleared even when the scene service is already gone, so a later enable can
  // subscribe afresh.
  if (!_sceneLoadedToken) return;
  if (auto* scenes = world().service<engine::SceneManager>()) scenes->removeSceneLoaded(_sceneLoadedToken);
  _sceneLoadedToken = 0;
}

void Game_Manager::onDestroy() {
  // These pointers are null in a duplicate that was removed while waking, so both are tested
  // first.
  if (NotificationsMan) NotificationsMan->OnDestroy();
  if (AdsManager) AdsManager->shutdown();
  // Only the registered manager clears the registration; a duplicate being destroyed must leave
  // the real one in place.
  if (s_instance.get() == this) s_instance.reset();
}

std::string Game_Manager::activeSceneName() const {
  auto* scenes = world().service<engine::SceneManager>();
  // Without a scene service the name is empty and matches none of the scene constants, so callers
  // treat the scene as an ordinary level.
  return scenes ? scenes->activeSceneName() : std::string();
}

// ---- active dialogs ----

void Game_Manager::Add_To_Active_Dialogs(engine::SceneObject& _gameObject, float _masterTimeScale) {
  // Both lists grow together, so one index describes one dialog. Repeats are not filtered: a panel
  // added twice has two entries and needs two removals.
  ActiveDialogsList.push_back(_gameObject.handle());
  MasterTimeScaleList.push_back(_masterTimeScale);
  updatePanelCloser();
}

void Game_Manager::Remove_From_Dialogs(engine::SceneObject& _gameObject, float /*_masterTimeScale*/) {
  const auto it = std::find(ActiveDialogsList.begin(), ActiveDialogsList.end(), _gameObject.handle());
  // Removing a panel that is not listed changes nothing, so closing code may call this without
  // checking first.
  if (it == ActiveDialogsList.end()) return;
  const auto index = it - ActiveDialogsList.begin();
  ActiveDialogsList.erase(it);
  // The scale is erased by position, not by value. With panels A, B, C and scales 1, 0, 0,
  // removing C has index 2 and leaves 1, 0 for A and B. The size test covers a scale list that is
  // shorter than the panel list.
  if (index < static_cast<std::ptrdiff_t>(MasterTimeScaleList.size()))
    MasterTimeScaleList.erase(MasterTimeScaleList.begin() + index);
  updatePanelCloser();
}

// Forgets the dialogs without closing them; panels that are still open stay as they are.
void Game_Manager::Reset_Active_Dialogs() {
  ActiveDialogsList.clear();
  MasterTimeScaleList.clear();
  updatePanelCloser();
}

void Game_Manager::updatePanelCloser() {
  if (ActivePanelCloser_Controller* closer = Controllers._ActivePanelCloser_Controller.get()) {
    if (ActiveDialogsList.empty())
      closer->Deactivate();
    else
      closer->Activate();
  }
}

// ---- scene loaded ----

void Game_Manager::onSceneLoaded(const engine::SceneInfo& /*scene*/) {
  // The decision follows the active scene's name, not the scene passed in, so a load that does not
  // change the active scene is handled as that active scene again.
  const std::string scene = activeSceneName();
  // The boot scenes and the interface canvas are not places of play, so their loading leaves the
  // time scale, timers and dialog lists untouched.
  if (scene == kPreparation || scene == kObbDownloader || scene == kGameCanvas) return;

  // Whatever pause or dialog the previous scene ended with, the new one begins at normal speed,
  // with both timers resumed and no dialog recorded.
  world().time().setTimeScale(1);
  _Timer_Manager.Resume_MasterTimer();
  _Timer_Manager.Resume_PlayTimer();
  sleepTimeout = SleepTimeout::NeverSleep;
  Reset_Active_Dialogs();
  First_Launch = false;

  // No storage counts as no saved player. Such a player gets the intro film on the map, while in
  // other scenes the counters are hidden because there are no values to show.
  if (!StorageManager || !StorageManager->IsThereAFileToLoad()) {
    if (scene == kWorldMap) {
      if (Cinema_Manager* cinema = Cinema_Manager::find(world())) {
        cinema->Activate_Cinema();
      } else {
        // A map without its film still has to be playable: go where the film's end leaves it.
        engine::log::warn(
            "Game_Manager : \nthis map has no cinema manager; no intro film, play mode follows");
        enterMapPlayMode();
      }
    } else {
      hideCountersWithoutPlayer();
    }
    return;
  }
  // The counters are refreshed before the set-up calls below bring their panels into view.
  Update_Screens();
  if (scene == kWorldMap) {
    enterMapPlayMode();
    setUpMapPanels();
  } else {
    setUpLevelPanels();
  }
}

// Reached both for a saved player and for a map that lacks its film. A missing start panel is only
// logged, so the play timer is still handled.
void Game_Manager::enterMapPlayMode() {
  DebugLog("Cinema Manager : \nActivating StartGame Panel.");
  if (StartGamePanel_Controller* start = Controllers.StartGamePanel.get())
    start->Activate();
  else
    engine::log::warn("Game_Manager : \nStartGamePanel is not registered; Activate skipped");
  Start_Game_Cinema_Film_Done();
}

// The panels outlive the scenes, so what the previous scene showed stays visible until it is put
// away here.
void Game_Manager::hideCountersWithoutPlayer() {
  if (TimerPanel_Controller* timer = Controllers.TimerPanel.get()) timer->Deactivate();
  if (LevelTitelPanel_Controller* title = Controllers.LevelTitelPanel.get()) title->Deactivate();
  if (ScorePanel_Controller* score = Controllers.ScorePanel.get()) score->Deactivate();
  if (DiamondsPanel_Controller* diamonds = Controllers.DiamondsPanel.get()) diamonds->Hide();
  if (ExtrasMenu_Controller* menu = Controllers.ExtrasMenu.get()) menu->Hide();
  if (Controllers.FairyHelp) Controllers.FairyHelp->HideFairyIcon();
  if (IconsPanel_Controller* icons = Controllers.IconsPanel.get()) icons->Hide();
  if (LivesPanel_Controller* lives = Controllers.LivesPanel.get()) lives->Hide();
}

// The counterpart of setUpMapPanels: a level shows the timer and title and puts the score away,
// while the map does the reverse. A panel added to one of them usually needs its opposite state
// set in the other, since the panels carry over between scenes.
void Game_Manager::setUpLevelPanels() {
  if (TimerPanel_Controller* timer = Controllers.TimerPanel.get()) timer->Activate();
  if (LevelTitelPanel_Controller* title = Controllers.LevelTitelPanel.get()) title->Activate();
  if (ScorePanel_Controller* score = Controllers.ScorePanel.get()) score->Deactivate();
  if (DiamondsPanel_Controller* diamonds = Controllers.DiamondsPanel.get()) diamonds->UnHide();
  if (ExtrasMenu_Controller* menu = Controllers.ExtrasMenu.get()) {
    menu->UnHide();
    menu->TimedToggle();
  }
  if (IconsPanel_Controller* icons = Controllers.IconsPanel.get()) icons->UnHide();
  if (LivesPanel_Controller* lives = Controllers.LivesPanel.get()) lives->UnHide();
}

void Game_Manager::setUpMapPanels() {
  if (Cinema_Manager* cinema = Cinema_Manager::find(world())) cinema->Activate_PlayCamera();
  if (LevelTitelPanel_Controller* title = Controllers.LevelTitelPanel.get()) title->Deactivate();
  if (TimerPanel_Controller* timer = Controllers.TimerPanel.get()) timer->Deactivate();
  if (ScorePanel_Controller* score = Controllers.ScorePanel.get()) score->Activate();
  if (ExtrasMenu_Controller* menu = Controllers.ExtrasMenu.get()) menu->Hide();
  if (DiamondsPanel_Controller* diamonds = Controllers.DiamondsPanel.get()) diamonds->UnHide();
  if (Controllers.FairyHelp) Controllers.FairyHelp->HideFairyIcon();
  if (IconsPanel_Controller* icons = Controllers.IconsPanel.get()) icons->UnHide();
  if (LivesPanel_Controller* lives = Controllers.LivesPanel.get()) lives->UnHide();
  // A requested guide takes precedence over the welcome panel. Otherwise the welcome panel is
  // scheduled only when neither the start panel nor the guide is up; enterMapPlayMode runs before
  // this, so a start panel it has just shown holds the welcome panel back.
  if (bringupStartupGuideFlag) {
    if (Controllers.StartupGuide)
      Controllers.StartupGuide->Activate();
    else
      engine::log::warn("Game_Manager : \nStartupGuide is not registered; Activate skipped");
  } else if (!(Controllers.StartGamePanel && Controllers.StartGamePanel->isShowing()) &&
             !(Controllers.StartupGuide && Controllers.StartupGuide->isActive())) {
    if (WelcomePanel_Controller* w = Controllers.WelcomePanel.get()) w->ActivateLater(1.0);
  }
}

// Unregistered panels are skipped, so this may be called before the interface exists.
void Game_Manager::Update_Screens() {
  if (ScorePanel_Controller* score = Controllers.ScorePanel.get()) score->Update_Overall_Score();
  if (DiamondsPanel_Controller* diamonds = Controllers.DiamondsPanel.get()) diamonds->UpdateScreens();
  if (LivesPanel_Controller* lives = Controllers.LivesPanel.get()) lives->UpdateScreen();
  if (ExtrasMenu_Controller* menu = Controllers.ExtrasMenu.get()) menu->UpdateDisplayes();
}

// ---- back key ----

void Game_Manager::update() {
  // One press acts once: the key's press edge (Escape or the system back button).
  auto* input = world().service<engine::Input>();
  if (input && input->backPressed()) Invoke_Return();
}

bool Game_Manager::backKeyBlocked(const std::string& scene) const {
  // A single true condition swallows the press. The pointer tests come before the calls on them,
  // so a panel that is not registered counts as not blocking.
  return scene == kPreparation || scene == kObbDownloader || loadingPanelActive() ||
         (Controllers.FairyHelp && Controllers.FairyHelp->backgroundShowing()) || mWaitingForAuth ||
         (Controllers._Winning_Panel_Controller &&
          Controllers._Winning_Panel_Controller->_isLoadingRunning) ||
         (Controllers._Verifing_Panel_Controller && Controllers._Verifing_Panel_Controller->isOpen()) ||
         (Controllers._RateGame_Panel_Controller && Controllers._RateGame_Panel_Controller->_activated);
}

void Game_Manager::Invoke_Return() {
  // A panel destroyed while open leaves an empty entry; drop such entries from the top.
  while (!ActiveDialogsList.empty() && !ActiveDialogsList.back()) {
    ActiveDialogsList.pop_back();
    // The scale goes only if its list is now the longer one. Going from 3 panels to 2 with 3
    // scales drops one scale; with 2 scales already there, nothing more is dropped.
    if (MasterTimeScaleList.size() > ActiveDialogsList.size()) MasterTimeScaleList.pop_back();
  }
  // Counted after the empty entries are dropped, so a count above zero means the last entry still
  // pointed to a live panel.
  const std::size_t n = ActiveDialogsList.size();
  const std::string scene = activeSceneName();
  if (backKeyBlocked(scene)) return;

  if (n > 0) {
    engine::SceneObject* top = ActiveDialogsList[n - 1].get();
    if ((Controllers._GameOver_Panel_Controller && Controllers._GameOver_Panel_Controller->isOpen()) ||
        (Controllers._Winning_Panel_Controller && Controllers._Winning_Panel_Controller->isOpen())) {
      // The end of a level cannot be dismissed back into it: the back key goes home.
      SceneRequests::goHome(*this, false);
    }
    // This panel is not closed by the back key. The exit panel is offered on top of it, and
    // returning here leaves the entry panel open underneath.
    if (Controllers.NewUserPanel_FastEntry && Controllers.NewUserPanel_FastEntry->isOpen()) {
      if (ExitGame_Panel_Controller* exit = Controllers.ExitGamePanel.get())
        exit->Activate();
      else
        engine::log::warn("Game_Manager : \nExitGamePanel is not registered; Activate skipped");
      return;
    }
    auto* animations = top->getComponent<UI_Panel_Animations_Controller>();
    // The closing animation is run by this component, so a panel that lacks one gets it now and
    // closes the same way as the others.
    if (!animations) animations = &top->addComponent<UI_Panel_Animations_Controller>();
    // The panel is not erased from the lists here; the request to do so travels with the call. The
    // last argument is true with 0 or 1 recorded scales and false from 2 on, when another dialog's
    // scale is still recorded.
    animations->UnLoadPanel(UI_Panel_Animations_Controller::RemoveFromActiveDialogs::Enabled,
                            MasterTimeScaleList.size() < 2);
    return;
  }
  // With no dialog open, the back key pauses a level; only the map goes on to the choices below.
  if (scene != kWorldMap) {
    if (PausePanel_Controller* pause = Controllers.PausePanel.get()) pause->Activate();
    return;
  }
  // On the map the order matters: a running film offers its escape panel, then an active guide
  // offers its skip panel, and only an otherwise idle map offers to exit the game.
  if (Cinema_Manager* cinema = Cinema_Manager::find(world()); cinema && cinema->_isCinemaActive) {
    if (Controllers._EscapeCinema_Panel_Controller)
      Controllers._EscapeCinema_Panel_Controller->Activate();
    else
      engine::log::warn(
          "Game_Manager : \n_EscapeCinema_Panel_Controller is not registered; Activate skipped");
  } else if (Controllers.StartupGuide && Controllers.StartupGuide->isActive()) {
    if (Controllers.skipStartupGuide_panelController)
      Controllers.skipStartupGuide_panelController->Activate();
    else
      engine::log::warn(
          "Game_Manager : \nskipStartupGuide_panelController is not registered; Activate skipped");
  } else if (ExitGame_Panel_Controller* exit = Controllers.ExitGamePanel.get()) {
    exit->Activate();
  } else {
    engine::log::warn("Game_Manager : \nExitGamePanel is not registered; Activate skipped");
  }
}

// ---- pause and resume ----

bool Game_Manager::pausePanelBlocked() const {
  // Pausing is refused while another screen already holds the game or no player is loaded. The
  // null test on StorageManager must stay ahead of the call on it.
  return loadingPanelActive() ||
         (Controllers._Winning_Panel_Controller && Controllers._Winning_Panel_Controller->isOpen()) ||
         (Controllers._GameOver_Panel_Controller && Controllers._GameOver_Panel_Controller->isOpen()) ||
         (Controllers.ExitGamePanel && Controllers.ExitGamePanel->isOpen()) ||
         (Controllers.NewUserPanel_FastEntry && Controllers.NewUserPanel_FastEntry->isOpen()) ||
         (Controllers.SigningInStatusPanel && Controllers.SigningInStatusPanel->isOpen()) ||
         mWaitingForAuth || (Controllers.StartGamePanel && Controllers.StartGamePanel->isShowing()) ||
         (Controllers.StartupGuide && Controllers.StartupGuide->isActive()) || !StorageManager ||
         !StorageManager->IsThereAFileToLoad() ||
         (Controllers.FairyHelp && Controllers.FairyHelp->backgroundShowing());
}

void Game_Manager::onApplicationPause(bool paused) {
  engine::log::info("Game_Manager : \napplication paused: {}", paused);
  const std::string scene = activeSceneName();
  // During boot neither notifications nor the pause panel are touched.
  if (scene == kPreparation || scene == kObbDownloader) return;
  // Notifications are scheduled when the player leaves and cancelled on return, so they do not
  // arrive during play.
  if (NotificationsMan) {
    if (paused)
      NotificationsMan->Schedule();
    else
      NotificationsMan->CancelNotifications();
  }
  // Only leaving opens the panel. Nothing here closes it on return, so the game is still paused
  // when the player comes back.
  if (paused && !pausePanelBlocked())
    if (PausePanel_Controller* pause = Controllers.PausePanel.get()) pause->Activate();
}

// ---- quit ----

void Game_Manager::QuitGame() {
  // Reporting, scheduling and writing the settings come before the quit request, so they do not
  // depend on anything running after it. Without an engine they still happen, and only the request
  // is replaced by an error.
  AnalyticsEvents::gameEnded(*this);
  if (NotificationsMan) NotificationsMan->Schedule();
  auto* engine = world().service<engine::Engine>();
  if (auto* settings = world().service<engine::SettingsStore>()) settings->flush();
  if (engine)
    engine->requestQuit();
  else
    engine::log::error("Game_Manager : \nQuitGame: no engine to end");
}

// ---- small operations ----

void Game_Manager::Start_Game_Cinema_Film_Done() {
  // Once _gameStarted is set, the play timer is left alone, whatever state it is in.
  if (!_gameStarted) _Timer_Manager.Resume_PlayTimer();
}

// Only records the choice; the window backend has to read the flag for the screen to obey it.
void Game_Manager::Disable_Screen_LandScapeRotation() { landscapeAllowed = false; }

bool Game_Manager::UI_Object_Detection() {
  auto* events = world().service<engine::ui::EventSystem>();
  if (!events) return false;
  // Presses on 3D objects that take them (a blower) count as well: they are not playfield taps.
  bool over = events->isPointerOverUi() || events->isPointerOverWorldTarget(engine::ui::kMousePointer);
  // The result accumulates over the mouse pointer and all touches: with finger 0 on a button and
  // finger 1 on the playfield it stays true. Without an input service the pointer alone decides.
  if (auto* input = world().service<engine::Input>())
    for (const engine::Touch& touch : input->touches())
      over =
          events->isPointerOverUi(touch.fingerId) || events->isPointerOverWorldTarget(touch.fingerId) || over;
  return over;
}

// Unlike UI_Object_Detection, this casts at the current mouse position and does not look at
// separate touches. A missing service or a caught exception gives false, so the press then counts
// as not over the interface.
bool Game_Manager::IsPointerOverUIObject() {
  try {
    auto* events = world().service<engine::ui::EventSystem>();
    auto* input = world().service<engine::Input>();
    if (!events || !input) return false;
    const engine::Vec2 at = input->mousePosition();
    // Presses on 3D objects that take them (a blower) count as well: they are not playfield taps.
    return !events->raycastAll(at).empty() || events->isOverWorldTarget(at);
  } catch (const std::exception& e) {
    engine::log::error("IsPointerOverUIObject error: {}", e.what());
    return false;
  }
}

engine::SceneObject* Game_Manager::getChildGameObject(engine::SceneObject* fromGameObject,
                                                      std::string_view withName) {
  // A null starting object ends in the same logged failure as a name that is not found.
  engine::SceneObject* found = fromGameObject ? fromGameObject->findDescendant(withName) : nullptr;
  if (!found) engine::log::error("getChildGameObject: Can't find GameObject : {}", withName);
  return found;
}
