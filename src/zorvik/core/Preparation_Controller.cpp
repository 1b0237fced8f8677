/*
 * Boots the game in one long coroutine: start launches Async_Loader, which plays the logos, loads
 * the player record and the texts, lists the missing start bundles, fetches them, adds the
 * interface scene and ends in loadWorldMap. The lists from prepareDownloadLists feed both fetch
 * routines, and totalBundles scales the total bar from the fetch through to the map. The routines
 * are static and take a handle to the controller, which they test after waits because the boot
 * scene may be gone by then. Canvas, message panel and sound are reached through Game_Manager, so
 * awake has to create it first.
 */
#include "zorvik/core/Preparation_Controller.h"

#include <exception>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/SettingsStore.h"
#include "platform/assetdelivery/LocalAssetPackService.h"
#include "zorvik/content/AssetBundleManager_Low_APIs.h"
#include "zorvik/content/BundleSelection.h"
#include "zorvik/content/GooglePlayAssetDeliveryManagerClass.h"
#include "zorvik/core/CoroutineWithDataClass.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/PreparationCanvas_Controller.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/services/LocalizationError.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/services/ServerMessages_Panel_Controller.h"
#include "zorvik/services/SoundManagerClass.h"
#include "zorvik/ui/SelectLanguage_Panel_Controller.h"

using Low = AssetBundleManager_Low_APIs;

namespace {

constexpr const char* kLog = "Preparation_Controller : \n";

engine::Engine* engineOf(const engine::Component& c) { return c.world().service<engine::Engine>(); }

engine::SettingsStore* settingsOf(const engine::Component& c) {
  engine::Engine* e = engineOf(c);
  return e ? &e->settings() : nullptr;
}

// A missing store, a missing key or a text other than exactly "true" counts as false, which makes
// the boot treat the start content as not yet loaded.
bool flagIsTrue(const engine::Component& c, const std::string& key) {
  engine::SettingsStore* s = settingsOf(c);
  return s && s->getString(key, "false") == "true";
}

bool present(const std::string& fileName, int version) { return Low::isPresent(fileName, version); }

// The routines look the canvas up again after waits instead of trusting an old pointer; null means
// that there is no manager or no registered canvas.
PreparationCanvas_Controller* screen() {
  Game_Manager* m = Game_Manager::existing();
  return m ? m->Controllers.PreparationCanvas.get() : nullptr;
}

ServerMessages_Panel_Controller* serverMessages() {
  Game_Manager* m = Game_Manager::existing();
  return m ? m->Controllers._ServerMessages_Panel_Controller.get() : nullptr;
}

double unscaledDelta(const engine::Component& c) {
  engine::Engine* e = engineOf(c);
  return e ? e->time().unscaledDeltaTime() : 0;
}

}  // namespace

const std::vector<std::string>& Preparation_Controller::phoneServices() {
  // Built once, on the first call, so the returned reference stays valid for later callers.
  static const std::vector<std::string> names = {"design-event analytics and remote configuration",
                                                 "event analytics",
                                                 "install referrer",
                                                 "launch link",
                                                 "social SDK",
                                                 "advertising mediation",
                                                 "game-services sign-in"};
  return names;
}

void Preparation_Controller::describe(engine::ComponentTypeBuilder<Preparation_Controller>& type) {
  type.method("DestroyLoadingMusic", &Preparation_Controller::DestroyLoadingMusic)
      .method("ClearLists", &Preparation_Controller::ClearLists);
}

void Preparation_Controller::awake() {
  engine::log::info("{}\n  V A N T O R\n  presents\n  Z O R V I K", kLog);
  // The manager has to exist before the two steps below: both go through Instance and silently do
  // nothing without it.
  Game_Manager::Instantiate();
  // The engine's event system and the interface live in the engine; the analytics host
  // comes with the analytics service.
  RegisterController();
  if (Game_Manager* manager = Game_Manager::Instance())
    manager->usingGooglePlayAssetDeliverySystem = assetPackBuild;
}

void Preparation_Controller::RegisterController() {
  if (Game_Manager* manager = Game_Manager::Instance()) manager->Controllers.PreparationController = this;
}

void Preparation_Controller::start() { startRoutine(Async_Loader(Self(this))); }

void Preparation_Controller::ClearLists() {
  fileNames.clear();
  titles.clear();
  versions.clear();
  sizes.clear();
  downloadUrls.clear();
}

std::string Preparation_Controller::totalSizeLine(const std::vector<std::int64_t>& sizes) {
  return "of " + CommonMethodsClass::humanReadableSize(BundleSelection::totalSize(sizes));
}

void Preparation_Controller::startLoadingMusic() {
  Game_Manager* manager = Game_Manager::Instance();
  if (!manager || !manager->SoundManager) return;
  SoundManagerClass& sound = *manager->SoundManager;
  _loadMusicAS =
      sound.PlaySound_Controlled(sound.clips.loadGameMusic, SoundManagerClass::musicGroup, 0, 1, true);
  fadeLoadingMusic(0.5f, 3);
}

// Starts from the source's present volume, so a fade that begins before the last one is done takes
// over at the level reached. The boot asks for 0.5 when the music starts, 0.25 when the loading
// screen opens and 0 before the map.
void Preparation_Controller::fadeLoadingMusic(float to, float seconds) {
  Game_Manager* manager = Game_Manager::Instance();
  engine::AudioSource* source = _loadMusicAS.get();
  if (!manager || !manager->SoundManager || !source) return;
  manager->SoundManager->StartFade(_loadMusicAS, source->volume, to, seconds);
}

void Preparation_Controller::DestroyLoadingMusic() {
  try {
    if (engine::AudioSource* source = _loadMusicAS.get()) source->world().destroy(*source);
  } catch (const std::exception& e) {
    engine::log::warn("Destroy loading music error : {}", e.what());
  }
}

engine::Routine Preparation_Controller::Async_Loader(Self self) {
  self->startLoadingMusic();
  if (PreparationCanvas_Controller* canvas = screen()) {
    engine::RoutineHandle logos = canvas->StartAnimCo();
    co_await engine::WaitFor{logos};
  }
  if (!self) co_return;
  Game_Manager* gm = Game_Manager::Instance();
  if (!gm) co_return;

  // Pack mode depends on the local pack service. Without it the boot ends here, after a message if
  // a panel exists, and no player data has been touched.
  if (gm->usingGooglePlayAssetDeliverySystem && !self->world().service<LocalAssetPackService>()) {
    if (ServerMessages_Panel_Controller* panel = serverMessages()) {
      engine::RoutineHandle blocked = panel->ShowMessage_withBlocking(
          "Sorry. Cant download asset bundles from google while on editor mode.");
      co_await engine::WaitFor{blocked};
    }
    co_return;
  }

  if (!gm->loadPreparationLogicBlock) {
    engine::log::info("{}reloading: the services and the player record stay as they are", kLog);
    co_await engine::WaitSeconds{kStepPauseSeconds};
  } else {
    // The phone's services are not part of this platform: each is named and skipped, so
    // nothing waits for an answer that cannot come.
    for (const std::string& service : phoneServices())
      engine::log::info("{}{}: not available on this platform; skipped", kLog, service);

    engine::log::info("{}loading the player record", kLog);
    {
      // The load is stepped by hand once a frame with unscaled time, so a changed time scale does
      // not affect it. self is tested again after NextFrame because update needs it to reach the
      // clock.
      std::unique_ptr<LoadDataRoutine> load = gm->StorageManager->LoadData();
      while (self && !load->finished()) {
        co_await engine::NextFrame{};
        if (self) load->update(unscaledDelta(*self));
      }
      if (!self) co_return;
      if (load->outcome() == LoadDataRoutine::Outcome::NothingLoaded)
        engine::log::info("{}no player record on this device: a new player", kLog);
    }
    // Fetched again because frames have passed during the load and the earlier pointer may no
    // longer hold.
    gm = Game_Manager::Instance();
    if (!gm) co_return;
    engine::log::info("{}notifications: not available on this platform; skipped", kLog);

    // A flag carries the failure out of the try block, because C++ does not allow co_await inside
    // a catch handler and the message below has to be waited for.
    bool textsRead = true;
    try {
      if (gm->LocalizationManager) gm->LocalizationManager->PrepareLangsDictionary();
    } catch (const LocalizationError&) {
      textsRead = false;  // logged where it was found
    }
    if (!textsRead) {
      // An error of the shipped data: the game cannot show its words, and says so.
      if (ServerMessages_Panel_Controller* panel = serverMessages()) {
        engine::RoutineHandle blocked =
            panel->ShowMessage_withBlocking("The game's texts could not be read.");
        co_await engine::WaitFor{blocked};
      }
      co_return;
    }
    gm->StorageManager->PrepareLinksDict();
    gm->StorageManager->prepareAssetBundlesList();

    {
      // Waited for in full, because the size line and the fetch further down read the finished
      // lists.
      engine::RoutineHandle lists = self->startRoutine(prepareDownloadLists(self));
      co_await engine::WaitFor{lists};
    }
    if (!self) co_return;
    co_await engine::WaitSeconds{kStepPauseSeconds};
  }
  if (!self) co_return;

  // A reload skips the branch that fills the lists, so a fresh controller arrives here with empty
  // ones.
  if (self->fileNames.empty() && !gm->loadPreparationLogicBlock) {
    // A reload: the lists of the first pass are rebuilt for what may still be missing.
    engine::RoutineHandle lists = self->startRoutine(prepareDownloadLists(self));
    co_await engine::WaitFor{lists};
    if (!self) co_return;
  }

  // The saved flag picks the wording. After one completed start the screen speaks of loading, and
  // the empty size text hides the size line, even if a bundle has to be fetched again.
  const bool startLoaded = flagIsTrue(*self, kStartBundlesLoadedKey);
  self->loadingMessageKey = startLoaded ? "dKey_msgTxt_loading" : "dKey_msgTxt_downloadingStartData";
  self->totalSizeText = startLoaded ? "" : totalSizeLine(self->sizes);
  if (PreparationCanvas_Controller* canvas = screen())
    canvas->ShowLoadingScreen(self->loadingMessageKey, self->totalSizeText);
  self->fadeLoadingMusic(0.25f, 3);

  {
    engine::RoutineHandle fetch = self->startRoutine(gm->usingGooglePlayAssetDeliverySystem
                                                         ? GooglePlayAssetDelivery_LoadStartBundles(self)
                                                         : LoadStartBundles(self));
    co_await engine::WaitFor{fetch};
  }
  if (!self) co_return;

  {
    auto* scenes = self->world().service<engine::SceneManager>();
    // Additive loading keeps the boot scene, and with it this controller, in place beside the
    // interface.
    std::shared_ptr<engine::AsyncOperation> canvasLoad =
        scenes ? scenes->loadSceneAsync(kGameCanvasScene, engine::LoadSceneMode::Additive) : nullptr;
    // Captures the operation by value, so the condition keeps it alive and needs nothing from
    // self. A null operation counts as loaded, and a failure is logged below without stopping the
    // boot.
    auto loaded = [canvasLoad] { return !canvasLoad || canvasLoad->isDone; };
    co_await engine::WaitUntil{loaded};
    if (canvasLoad && canvasLoad->failed)
      engine::log::error("{}the interface scene could not be loaded", kLog);
  }
  co_await engine::WaitSeconds{kStepPauseSeconds};
  if (!self) co_return;

  engine::SettingsStore* settings = settingsOf(*self);
  // A missing settings store is handled like a language not yet chosen. In both cases this pass
  // does not reach the world map but idles until the controller is gone.
  if (!settings || settings->getString(kMasterLangKey).empty()) {
    gm = Game_Manager::Instance();
    SelectLanguage_Panel_Controller* languages =
        gm ? gm->Controllers.SelectLanguage_Panel_Controller.get() : nullptr;
    if (languages) {
      engine::log::info("{}no language chosen yet: the language panel decides", kLog);
      languages->Activate();
    } else {
      engine::log::error("{}no language panel to choose a language with", kLog);
    }
    // The language panel continues the game by reloading the boot scene.
    while (self) co_await engine::NextFrame{};
    co_return;
  }
  engine::RoutineHandle map = self->startRoutine(loadWorldMap(self));
  co_await engine::WaitFor{map};
}

engine::Routine Preparation_Controller::prepareDownloadLists(Self self) {
  self->ClearLists();
  // A copy, so that the entries being looped over stay valid and unchanged while the routine waits
  // for size answers.
  const assetBundlesClass catalogue = Data_Vault::assetBundles;
  const bool startLoaded = flagIsTrue(*self, kStartBundlesLoadedKey);
  for (const assetBundleClass& entry : catalogue.startAssets) {
    const std::optional<int> version = BundleSelection::parseVersion(entry.version);
    if (!version) {
      engine::log::error("{}the catalogue gives {} the version \"{}\"; it is left out", kLog, entry.fileName,
                         entry.version);
      continue;
    }
    // Bundles already on the device are left out, so the lists and totalBundles cover just what is
    // missing.
    if (present(entry.fileName, *version)) continue;
    const std::string url =
        BundleSelection::bundleUrl(catalogue, entry.fileName, CommonMethodsClass::isDevelopmentEnv());
    // These four lists run in parallel: the same index describes one bundle in each of them, so an
    // entry has to be added to all four or to none.
    self->fileNames.push_back(entry.fileName);
    self->titles.push_back(entry.title);
    self->versions.push_back(*version);
    self->downloadUrls.push_back(url);

    std::int64_t size = -1;
    // After a completed start the catalogue's own size is good enough and no query is made;
    // otherwise the real size is asked for.
    if (startLoaded) {
      size = BundleSelection::parseSize(entry.size);
    } else {
      Game_Manager* gm = Game_Manager::Instance();
      const bool packs = gm && gm->usingGooglePlayAssetDeliverySystem && gm->GooglePlayAssetDeliveryMan;
      // Repeats until a size of 0 or more arrives. A negative answer, or none at all (taken as
      // -1), leads to another query, so the boot does not go on with an unknown download size.
      for (;;) {
        ++self->sizeQueries;
        CoroutineWithDataClass cd(*self, packs
                                             ? gm->GooglePlayAssetDeliveryMan->GetDownloadSize(entry.fileName)
                                             : CommonMethodsClass::GetFileSize(url));
        co_await engine::WaitFor{cd.coroutine()};
        if (!self) co_return;
        const std::int64_t* answer = cd.resultAs<std::int64_t>();
        size = answer ? *answer : -1;
        engine::log::info("fileName: {}, size: {}", entry.fileName, size);
        if (size >= 0) break;
        // In pack mode the negative size doubles as the error code, which sizeCodeName turns into
        // the name used in the message.
        const std::string message =
            packs ? GooglePlayAssetDeliveryManagerClass::downloadErrorMessage(
                        GooglePlayAssetDeliveryManagerClass::sizeCodeName(size))
                  : std::string("Download Failed.\n") + "\n" + "Error code (315)\n" + "\n" + "Try Again ?";
        ServerMessages_Panel_Controller* panel = serverMessages();
        if (!panel) {
          engine::log::error("{}no message panel to ask whether to try again; asking once more", kLog);
          // With no panel to hold the loop up, this pause keeps a failing query from being
          // repeated without a break.
          co_await engine::WaitRealSeconds{1};
          continue;
        }
        engine::RoutineHandle asked = panel->showTryAgainMsg_withBlocking(message, false);
        co_await engine::WaitFor{asked};
        if (!self) co_return;
      }
    }
    // Unknown sizes stay out of the sum, so sizes can be shorter than fileNames and must not be
    // read by the same index: results of 10, -1 and 20 leave {10, 20}.
    if (size >= 0) self->sizes.push_back(size);
    self->totalBundles = static_cast<int>(self->titles.size());
  }
  // Set once more after the loop so that a pass which finds nothing missing brings the count down
  // to 0.
  self->totalBundles = static_cast<int>(self->titles.size());
}

// Judges by which bundles are present and not by how a download run ended, so a cancelled run is
// not taken for a complete one.
bool Preparation_Controller::startContentComplete() const {
  return BundleSelection::startContent(Data_Vault::assetBundles, present).empty();
}

void Preparation_Controller::startContentLoaded() {
  engine::log::info("{}Loading Start Data Completed ...", kLog);
  // Every start bundle is in: the bars end full for the files, and at the start's share for the whole.
  if (PreparationCanvas_Controller* canvas = screen()) {
    canvas->SetFileBar(titles.empty() ? std::string() : titles.back(), 1);
    // The map load counts as one extra part. With 3 bundles the bar stands at 3/4, or "75 %", and
    // the map fills the last quarter; with none to fetch it stands at 0 and the map fills it all.
    canvas->SetTotalBar(static_cast<float>(totalBundles) / static_cast<float>(totalBundles + 1));
  }
  if (engine::SettingsStore* settings = settingsOf(*this)) {
    // Both fetch routines get here after startContentComplete has confirmed the files, so the
    // saved flag stands for content that was really found.
    settings->setString(kStartBundlesLoadedKey, "true");
    settings->flush();
  }
  _isLoadStartBundlesRunning = false;
}

engine::Routine Preparation_Controller::LoadStartBundles(Self self) {
  if (self->_isLoadStartBundlesRunning) co_return;
  self->_isLoadStartBundlesRunning = true;
  Game_Manager* gm = Game_Manager::Instance();
  if (!gm) co_return;
  // Started on the manager and not on this component, so the download does not belong to an object
  // that goes away with the boot scene.
  gm->startRoutine(
      Low::downloadAssetBundle(self->fileNames, self->titles, self->versions, self->downloadUrls));
  // Gives the new run a second to raise _isDownloadRunning. Read too early, a false there would
  // look like a run that has ended and start another one.
  co_await engine::WaitRealSeconds{1};
  if (!self) co_return;
  self->runOnce_bundleDownload_retryButton = true;
  const float parts = static_cast<float>(self->totalBundles + 1);
  for (;;) {
    // This loop watches the download but does not carry it out. A stopped run either completes the
    // start or, when bundles are still missing, is started again with the same lists.
    if (!Low::_isDownloadRunning) {
      if (self->startContentComplete()) {
        self->startContentLoaded();
        co_return;
      }
      // A run that ended without every start bundle (cancelled) is not a finished start.
      engine::log::error("{}the start content is not complete; fetching what is missing", kLog);
      gm = Game_Manager::Instance();
      if (!gm) co_return;
      gm->startRoutine(
          Low::downloadAssetBundle(self->fileNames, self->titles, self->versions, self->downloadUrls));
    }
    if (PreparationCanvas_Controller* canvas = screen()) {
      canvas->SetFileBar(Low::downloadtitle, Low::downloadProgress);
      // Uses the same scale as the end value in startContentLoaded: with 3 bundles, a progress of
      // 1.5 gives 1.5 / 4 = 0.375, shown as "37 %".
      canvas->SetTotalBar(Low::tempTotalProgress_float / parts);
    }
    ServerMessages_Panel_Controller* panel = serverMessages();
    // The loop passes here every frame while a retry is pending, so the flag, cleared once the
    // panel is opened, keeps the same failure from opening it again.
    if (Low::waitingForRetry && panel && !panel->isOpen() && self->runOnce_bundleDownload_retryButton) {
      std::string message = "Download failed";
      if (!Low::responseMessage.empty()) message += "\n\n" + Low::responseMessage + "\n";
      message += "\nTry Again?";
      panel->ActivateStartBundleDownloadErrorDetected(message);
      self->runOnce_bundleDownload_retryButton = false;
    }
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
}

// Polls in the same way as LoadStartBundles, with the pack manager as the source. The manager
// pointers are fetched again on each pass because a frame goes by in between.
engine::Routine Preparation_Controller::GooglePlayAssetDelivery_LoadStartBundles(Self self) {
  if (self->_isLoadStartBundlesRunning) co_return;
  self->_isLoadStartBundlesRunning = true;
  Game_Manager* gm = Game_Manager::Instance();
  if (!gm || !gm->GooglePlayAssetDeliveryMan) co_return;
  GooglePlayAssetDeliveryManagerClass* packs = gm->GooglePlayAssetDeliveryMan.get();
  gm->startRoutine(packs->downloadAssetBundles(self->fileNames, self->titles, self->versions));
  co_await engine::WaitRealSeconds{1};
  if (!self) co_return;
  self->runOnce_bundleDownload_retryButton = true;
  const float parts = static_cast<float>(self->totalBundles + 1);
  for (;;) {
    gm = Game_Manager::existing();
    if (!gm || !gm->GooglePlayAssetDeliveryMan) co_return;
    packs = gm->GooglePlayAssetDeliveryMan.get();
    // A failed run is not a finished start: the start waits for the retry to bring the
    // missing pack.
    if (!packs->_isDownloadRunning && !packs->runFailed()) {
      if (self->startContentComplete()) {
        self->startContentLoaded();
        co_return;
      }
      engine::log::error("{}the start content is not complete; asking for what is missing", kLog);
      gm->startRoutine(packs->downloadAssetBundles(self->fileNames, self->titles, self->versions));
    }
    if (PreparationCanvas_Controller* canvas = screen()) {
      // Without a current request there is no progress to read, so the file bar shows 0 until one
      // exists.
      const float progress = packs->currentBundleRequest ? packs->currentBundleRequest->downloadProgress : 0;
      canvas->SetFileBar(packs->currentBundle_title, progress);
      canvas->SetTotalBar(packs->tempTotalProgress_float / parts);
    }
    ServerMessages_Panel_Controller* panel = serverMessages();
    if (packs->waitingForRetry && panel && !panel->isOpen() && self->runOnce_bundleDownload_retryButton) {
      panel->ActivateStartBundleDownloadErrorDetected(
          GooglePlayAssetDeliveryManagerClass::downloadErrorMessage(
              assetDeliveryErrorName(packs->failedError())));
      self->runOnce_bundleDownload_retryButton = false;
    }
    co_await engine::NextFrame{};
    if (!self) co_return;
  }
}

engine::Routine Preparation_Controller::loadWorldMap(Self self) {
  self->fadeLoadingMusic(0, 5);
  auto* scenes = self->world().service<engine::SceneManager>();
  if (!scenes) co_return;
  self->_Async = scenes->loadSceneAsync(kWorldMapScene);
  if (!self->_Async) co_return;
  // Activation is held back so that the bar can follow the load before the scene changes; the loop
  // releases it once progress reaches 0.9.
  self->_Async->allowSceneActivation = false;
  PreparationCanvas_Controller* canvas = screen();
  const float startValue = canvas ? canvas->totalBarValue() : 0;
  const float parts = static_cast<float>(self->totalBundles + 1);
  // A reference of its own, because the controller and its _Async can go away when the map takes
  // over, while load->failed is still read after the loop.
  std::shared_ptr<engine::AsyncOperation> load = self->_Async;
  while (!load->isDone) {
    // Progress of 0.9 counts as a full load. With 3 bundles and a start value of 0.75, progress
    // 0.45 gives 0.75 + 0.5 / 4 = 0.875, and 0.9 gives 1.
    if ((canvas = screen())) canvas->SetTotalBar(startValue + (load->progress / 0.9f) / parts);
    if (load->progress >= 0.9f) load->allowSceneActivation = true;
    co_await engine::NextFrame{};
    if (!self) break;  // the world map replaced the boot scene
  }
  if (load->failed) engine::log::error("{}the world map could not be loaded", kLog);
}
