/*
 * Covers scene changes with a panel and drives them as routines. The public entry points call
 * show(), which pauses the play timer, and then start a routine: loader for ordinary scenes,
 * createNewUser, which saves the player and then waits on loader, or reloadPreparation for the
 * boot scene. The flags on the component carry choices from an entry point to the routine, which
 * reads them only after a wait, so they must be set before or right at the start. Routines hold
 * the panel by handle and test it after each wait, because a scene change can destroy it.
 */
#include "zorvik/core/Loading_Panel_Controller.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "zorvik/content/AssetBundleManager_Low_APIs.h"
#include "zorvik/content/ConfirmBundlesDownload_Controller.h"
#include "zorvik/content/GooglePlayAssetDeliveryManagerClass.h"
#include "zorvik/content/floatingDownloader_Panel_Controller.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Preparation_Controller.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/economy/AdsManagerClass.h"
#include "zorvik/economy/ExtrasMenu_Controller.h"
#include "zorvik/economy/LivesPanel_Controller.h"
#include "zorvik/level/GameCanvas_Controller.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/map/FastForwardingButtons_Controller.h"
#include "zorvik/services/LocalizationError.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/ui/UiTexts.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

using Low = AssetBundleManager_Low_APIs;

namespace {

constexpr const char* kLog = "Loading_Panel_Controller : \n";

// Two download back ends exist: the asset delivery manager is asked when its switch is on and it
// is present, otherwise the static state of the bundle class answers. downloadWaitsForRetry
// chooses in the same way, so both must agree on the source.
bool downloadRunning(const Game_Manager& gm) {
  if (gm.usingGooglePlayAssetDeliverySystem && gm.GooglePlayAssetDeliveryMan)
    return gm.GooglePlayAssetDeliveryMan->_isDownloadRunning;
  return Low::_isDownloadRunning;
}

bool downloadWaitsForRetry(const Game_Manager& gm) {
  if (gm.usingGooglePlayAssetDeliverySystem && gm.GooglePlayAssetDeliveryMan)
    return gm.GooglePlayAssetDeliveryMan->waitingForRetry;
  return Low::waitingForRetry;
}

}  // namespace

void Loading_Panel_Controller::describe(engine::ComponentTypeBuilder<Loading_Panel_Controller>& type) {
  // These methods take no arguments, so they can be called by registered name; the ones needing a
  // scene, level or player name are called directly from C++.
  type.method("ReloadCurrentLevel", &Loading_Panel_Controller::ReloadCurrentLevel)
      .method("Activate_ReloadPreparation", &Loading_Panel_Controller::Activate_ReloadPreparation)
      .method("Activate_LanguageChanged", &Loading_Panel_Controller::Activate_LanguageChanged)
      .method("Deactivate", &Loading_Panel_Controller::Deactivate);
}

// ActivatePlayRequest both writes and reads this settings key, so changing its form makes chapters
// already opened look new. Chapter 2 gives "_chapterNum_2_loaded".
std::string Loading_Panel_Controller::chapterLoadedKey(int chapter) {
  return "_chapterNum_" + std::to_string(chapter) + "_loaded";
}

void Loading_Panel_Controller::awake() {
  // A missing child leaves its handle empty; show(), Deactivate() and the routines test the
  // handles before use, so the panel still loads scenes without them.
  if (engine::SceneObject* content = Game_Manager::getChildGameObject(&object(), "Content"))
    _content = content->handle();
  if (engine::SceneObject* s = Game_Manager::getChildGameObject(&object(), "slider"))
    slider = engine::ComponentHandle<engine::ui::Slider>(s->getComponent<engine::ui::Slider>());
  msgTxt = UiTexts::find(&object(), "msgTxt");
  // Registers the panel in the slot through which other code, such as Goto_SceneName, finds it.
  if (Game_Manager* manager = Game_Manager::Instance()) manager->Controllers.LoadingPanel = this;
}

void Loading_Panel_Controller::start() { UiTexts::localize(msgTxt, "dKey_msgTxt_loading", 35); }

void Loading_Panel_Controller::onDisable() { _isActive = false; }

// Without a manager or a toast panel the message goes to the log instead.
void Loading_Panel_Controller::toast(const std::string& message) const {
  Game_Manager* manager = Game_Manager::existing();
  if (toastMessages_Panel_Controller* toasts =
          manager ? manager->Controllers._toastMessages_Panel_Controller.get() : nullptr)
    toasts->toastMessage(message);
  else
    engine::log::warn("{}{}", kLog, message);
}

// Falls back to the key itself when there is no localization manager or the lookup throws
// LocalizationError, so the caller still has text to show.
std::string Loading_Panel_Controller::localized(const std::string& key) const {
  Game_Manager* manager = Game_Manager::existing();
  if (!manager || !manager->LocalizationManager) return key;
  try {
    return manager->LocalizationManager->GetKeyValue(key, true);
  } catch (const LocalizationError& e) {
    engine::log::warn("{}{}", kLog, e.what());
    return key;
  }
}

void Loading_Panel_Controller::show() {
  if (auto* s = slider.get()) s->setValue(0, false);
  if (engine::SceneObject* content = _content.get()) content->setActive(true);
  if (Game_Manager* manager = Game_Manager::Instance()) manager->_Timer_Manager.Pause_PlayTimer();
  if (engine::SceneObject* parent = object().parent()) {
    // Places the panel one below the topmost sibling: with 5 children the index is 3, under the
    // last at 4. An only child would give -1, hence the clamp to 0.
    const int place = static_cast<int>(parent->children().size()) - 2;
    object().setSiblingIndex(place < 0 ? 0 : place);
  }
  _isActive = true;
}

// Undoes show() by resuming the timer and hiding the content child. The panel's own object is not
// switched off, and its sibling place stays.
void Loading_Panel_Controller::Deactivate() {
  _isActive = false;
  if (Game_Manager* manager = Game_Manager::Instance()) manager->_Timer_Manager.Resume_PlayTimer();
  if (engine::SceneObject* content = _content.get()) content->setActive(false);
}

void Loading_Panel_Controller::Activate(const std::string& sceneName, bool adWatched) {
  auto* scenes = world().service<engine::SceneManager>();
  // Checked before show(), so a refused scene neither opens the panel nor pauses the timer.
  if (!scenes || !scenes->canLoad(sceneName)) {
    toast(sceneName + " is not available yet.");
    return;
  }
  show();
  // Only ever raised here, so passing false keeps a suppression set earlier; loader clears it once
  // the load ends.
  if (adWatched) dontRequestInterstitialHere = true;
  startRoutine(loader(Self(this), sceneName));
}

// The scene name is taken by value because the routine outlives the caller's string.
engine::Routine Loading_Panel_Controller::loader(Self self, std::string sceneName) {
  if (auto* s = self->slider.get()) s->setValue(0, false);
  if (Game_Manager* gm = Game_Manager::Instance()) {
    if (ExtrasMenu_Controller* menu = gm->Controllers.ExtrasMenu.get()) menu->ResetExtras();
    if (GameCanvas_Controller* canvas = gm->Controllers.GameCanvas.get()) canvas->HideDisplays();
    if (FastForwardingButtons_Controller* ff = gm->Controllers.FastForwardingButtonsPanel.get()) {
      ff->UnLoadButton(FastForwardingButtons_Controller::buttonsEnum::Up);
      ff->UnLoadButton(FastForwardingButtons_Controller::buttonsEnum::Down);
    }
  }
  // Real time: a load asked for while the game is frozen still goes ahead.
  co_await engine::WaitRealSeconds{kBeforeLoadSeconds};
  // The panel may have been destroyed during the wait; its handle is then empty and nothing more
  // may be touched through it.
  if (!self) co_return;
  if (Game_Manager* gm = Game_Manager::existing(); gm && gm->AdsManager) {
    // All four conditions must hold. Playing a level and a watched ad both set
    // dontRequestInterstitialHere, and creating a player raises the startup guide flag, so those
    // loads normally skip the interstitial.
    const bool asked = Data_Vault::constants.interveningAds == "ON" && gm->_gameStarted &&
                       !gm->bringupStartupGuideFlag && !self->dontRequestInterstitialHere;
    engine::log::info("_isReloadingLevel = {}", self->_isReloadingLevel);
    if (asked && !self->_isReloadingLevel)
      gm->AdsManager->ShowAvailableInterstitial(Data_Vault::constants.adsPlacements.interstitial_1());
  }
  // Cleared after the check above has read it, so the next load does not count as a reload.
  self->_isReloadingLevel = false;
  auto* scenes = self->world().service<engine::SceneManager>();
  std::shared_ptr<engine::AsyncOperation> load = scenes ? scenes->loadSceneAsync(sceneName) : nullptr;
  // A null operation skips the loop and goes on to close the panel. The handle is tested again on
  // each pass because the load can remove this panel.
  while (self && load && !load->isDone) {
    if (auto* s = self->slider.get()) s->setValue(load->progress, false);
    co_await engine::NextFrame{};
  }
  if (!self) co_return;
  // A failed load is only logged; the steps below still run, so the player is not left behind the
  // panel with the timer paused.
  if (load && load->failed) engine::log::error("{}{} could not be loaded", kLog, sceneName);
  self->dontRequestInterstitialHere = false;
  self->Deactivate();
  if (Game_Manager* gm = Game_Manager::Instance())
    if (GameCanvas_Controller* canvas = gm->Controllers.GameCanvas.get()) canvas->ShowDisplays();
}

// Takes one of two ways: a loadable level starts loader at once, while a missing one leads to a
// download request or a toast and leaves this panel closed.
void Loading_Panel_Controller::ActivatePlayRequest(int levelNum) {
  Game_Manager* gm = Game_Manager::Instance();
  if (!gm) return;
  const std::string sceneName = "Level_" + std::to_string(levelNum);
  auto* scenes = world().service<engine::SceneManager>();
  auto* engine = world().service<engine::Engine>();
  const std::string key = chapterLoadedKey(CommonMethodsClass::GetChapterNum(levelNum));
  floatingDownloader_Panel_Controller* floating = gm->Controllers.floatingDownloaderPanel.get();
  if (scenes && scenes->canLoad(sceneName)) {
    if (engine) {
      // Remembers that this chapter was once playable here. If its content is missing later, the
      // branch below reads "true" and downloads without asking again.
      engine->settings().setString(key, "true");
      engine->settings().flush();
    }
    // The level can already be loaded, so a download still open in the floating panel is cancelled
    // before play starts.
    if (floating && floating->isOpen()) floating->cancelDownload();
    show();
    dontRequestInterstitialHere = true;
    if (LivesPanel_Controller* lives = gm->Controllers.LivesPanel.get()) lives->lostLives_inCurrentLevel = 0;
    startRoutine(loader(Self(this), sceneName));
    return;
  }
  // A running download is not joined by a second one; the player only gets the toast below.
  if (!downloadRunning(*gm)) {
    const bool loadedBefore = engine && engine->settings().getString(key, "false") == "true";
    engine::log::info("isChapterLoadedBefore = {}", loadedBefore);
    if (ConfirmBundlesDownload_Controller* confirm = gm->Controllers.ConfirmBundlesDownloadPanel.get()) {
      if (loadedBefore)
        confirm->SilentDownloadAndRun(levelNum);
      else
        confirm->Activate(levelNum);
    } else {
      engine::log::error("{}no download panel to fetch {} with", kLog, sceneName);
    }
  }
  // Tested after the request above, so it reports the state that request left. An open floating
  // panel takes precedence over a pending retry, and at most one toast appears.
  if (floating && floating->isOpen())
    toast(localized("dKey_msgTxt_waitForDownload"));
  else if (downloadWaitsForRetry(*gm))
    toast(localized("dKey_msgTxt_retryDownload"));
}

void Loading_Panel_Controller::ReloadCurrentLevel() {
  engine::log::info("Reloading Current Level.......");
  // Raised before the request because loader reads it about a second later; with no level to
  // reload it is lowered again at once.
  _isReloadingLevel = true;
  Level_Controller* level = Level_Controller::Instance();
  if (!level) {
    engine::log::warn("{}no level is being played; nothing to reload", kLog);
    _isReloadingLevel = false;
    return;
  }
  ActivatePlayRequest(level->ActiveLevelNumber);
}

void Loading_Panel_Controller::Activate_CreateNewUser(const std::string& /*_destination*/,
                                                      const std::string& _playerName) {
  show();
  // A second call during creation only shows the panel again; it neither saves another player nor
  // starts another load.
  if (isLoadingLevelCreateNewUserRunning) return;
  isLoadingLevelCreateNewUserRunning = true;
  startRoutine(createNewUser(Self(this), _playerName));
}

engine::Routine Loading_Panel_Controller::createNewUser(Self self, std::string playerName) {
  Game_Manager* gm = Game_Manager::Instance();
  if (gm && gm->StorageManager) gm->StorageManager->SaveData_NewUser(playerName);
  engine::log::info("NEWUSER : \nnew user : ({}) created successfully. - Saving data", playerName);
  // Set before loader starts, since loader checks this flag when deciding on an interstitial.
  if (gm) gm->bringupStartupGuideFlag = true;
  engine::log::info("NEWUSER : \nLoading WorldMap...");
  engine::RoutineHandle load = self->startRoutine(loader(self, kWorldMapScene));
  // Waits for the nested loader to finish, so the running flag blocks repeated calls during the
  // whole world map load.
  co_await engine::WaitFor{load};
  if (self) self->isLoadingLevelCreateNewUserRunning = false;
}

void Loading_Panel_Controller::Activate_ReloadPreparation() {
  show();
  Game_Manager* gm = Game_Manager::Instance();
  if (!gm) return;
  // Both flags are reset even when a reload is already running; only the routine itself is limited
  // to one at a time.
  gm->loadPreparationLogicBlock = false;
  gm->_gameStarted = false;
  if (isReloadPreparationEnumRunning) return;
  isReloadPreparationEnumRunning = true;
  // On the manager: the interface canvas holding this panel goes during the reload.
  gm->startRoutine(reloadPreparation(Self(this)));
}

engine::Routine Loading_Panel_Controller::reloadPreparation(Self self) {
  Game_Manager* gm = Game_Manager::Instance();
  if (gm)
    if (Preparation_Controller* boot = gm->Controllers.PreparationController.get())
      boot->DestroyLoadingMusic();
  auto* scenes = self ? self->world().service<engine::SceneManager>() : nullptr;
  if (!scenes) co_return;
  std::shared_ptr<engine::AsyncOperation> load = scenes->loadSceneAsync(kPreparationScene);
  if (!load) co_return;
  // Holds back the new scene until the old interface is removed in the loop below.
  load->allowSceneActivation = false;
  bool canvasGone = false;
  while (!load->isDone) {
    if (self)
      if (auto* s = self->slider.get()) s->setValue(load->progress / 0.9f, false);
    // At 0.9 activation is allowed and the old canvas goes in the same step; canvasGone keeps this
    // from repeating on later frames.
    if (load->progress >= 0.9f && !canvasGone) {
      load->allowSceneActivation = true;
      canvasGone = true;
      if (self) {
        // The world is fetched first because destroying the root takes this panel with it, and the
        // camera must still be looked up afterwards.
        engine::World& world = self->world();
        world.destroy(self->object().root());
        if (engine::SceneObject* camera = world.findByName("UI_Camera")) world.destroy(*camera);
      }
    }
    co_await engine::NextFrame{};
  }
  // Matters only if the panel survived; a destroyed one took its flag with it.
  if (self) self->isReloadPreparationEnumRunning = false;
}
