/*
 * Follows a bundle download by polling it and mirrors its state on a small panel. DownloadAndRun
 * and StartDownload start routines on Game_Manager; floatingPanel starts the download, through
 * Play Asset Delivery or AssetBundleManager_Low_APIs, and copies title and progress to the panel
 * until the download stops. When the download waits for a retry, it shows the error and the button
 * and waits on waitForRetryBtnPress, which retryLater and cancelDownload lower. downloadAndRun
 * waits for that routine and then asks the loading panel for the level. Handles are tested again
 * after waits, because the panel can be destroyed meanwhile.
 */
#include "zorvik/content/floatingDownloader_Panel_Controller.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "zorvik/content/AssetBundleManager_Low_APIs.h"
#include "zorvik/content/GooglePlayAssetDeliveryManagerClass.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/guide/StartupGuide_Controller.h"
#include "zorvik/ui/NewUser_Panel_Controller_FastEntry.h"
#include "zorvik/ui/StartGamePanel_Controller.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UI_standAlonePanel_Controller.h"
#include "zorvik/ui/UiTexts.h"

using Low = AssetBundleManager_Low_APIs;
using Anim = UI_Panel_Animations_Controller;

namespace {

constexpr const char* kWorldMap = "World_Map";

// A world without a scene manager counts as not being on the world map, so the panel stays closed
// there.
std::string activeScene(const engine::Component& c) {
  auto* scenes = c.world().service<engine::SceneManager>();
  return scenes ? scenes->activeSceneName() : std::string();
}

// Both the setting and the delivery manager must be present; otherwise downloads and retries go
// through Low.
bool packsInUse(const Game_Manager* gm) {
  return gm && gm->usingGooglePlayAssetDeliverySystem && gm->GooglePlayAssetDeliveryMan;
}

}  // namespace

// Registers the no-argument operations that can be called by name, as ControllerProbe::call does.
// DownloadAndRun and StartDownload take arguments, so they are reached by direct calls.
void floatingDownloader_Panel_Controller::describe(
    engine::ComponentTypeBuilder<floatingDownloader_Panel_Controller>& type) {
  type.method("Activate", &floatingDownloader_Panel_Controller::Activate)
      .method("Close_Panel", &floatingDownloader_Panel_Controller::Close_Panel)
      .method("RetryDownloadCurrentBundle", &floatingDownloader_Panel_Controller::RetryDownloadCurrentBundle)
      .method("cancelDownload", &floatingDownloader_Panel_Controller::cancelDownload);
}

// Finds the panel's parts by child name. A part that is not found leaves its handle empty, which
// is why the other methods test each handle before use.
void floatingDownloader_Panel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* manager = Game_Manager::Instance()) manager->Controllers.floatingDownloaderPanel = this;
  titleTxt = UiTexts::find(&object(), "titleTxt");
  progressTxt = UiTexts::find(&object(), "progressTxt");
  errorTxt = UiTexts::find(&object(), "errorTxt");
  if (engine::SceneObject* o = Game_Manager::getChildGameObject(&object(), "progressImage"))
    progressImage = engine::ComponentHandle<engine::ui::Image>(o->getComponent<engine::ui::Image>());
  // A scene file cannot name an image's kind (its "type" key names the component).
  if (auto* image = progressImage.get()) image->type = engine::ui::Image::Type::Filled;
  // Without this child or its controller, floatingPanel still shows the error text but has no
  // button to bring in.
  if (engine::SceneObject* o = Game_Manager::getChildGameObject(&object(), "retryDownloadBundlePanel")) {
    retryDownloadBundlePanel = o->handle();
    retryDownloadButton_uiController = engine::ComponentHandle<UI_standAlonePanel_Controller>(
        o->getComponent<UI_standAlonePanel_Controller>());
    if (!retryDownloadButton_uiController)
      engine::log::error(
          "floatingDownloader_Panel_Controller : \nretryDownloadBundlePanel has no stand-alone panel");
  }
}

// The error text takes the place of the title and progress: it is active exactly when they are
// not.
void floatingDownloader_Panel_Controller::showProgressTexts(bool on) {
  if (auto* t = titleTxt.get()) t->object().setActive(on);
  if (auto* t = progressTxt.get()) t->object().setActive(on);
  if (auto* t = errorTxt.get()) t->object().setActive(!on);
}

bool floatingDownloader_Panel_Controller::retryPanelShown() const {
  const UI_standAlonePanel_Controller* retry = retryDownloadButton_uiController.get();
  return retry && retry->isOpen();
}

// Refuses silently when a condition fails. floatingPanel calls it again each frame while the panel
// is closed, so the panel appears once whatever stood in the way is gone.
void floatingDownloader_Panel_Controller::Activate() {
  engine::log::info("activating floating downloader panel...");
  if (isOpen()) return;
  Game_Manager* gm = Game_Manager::Instance();
  if (!gm || activeScene(*this) != kWorldMap || !gm->_gameStarted) return;
  if (const Loading_Panel_Controller* loading = gm->Controllers.LoadingPanel.get();
      loading && loading->isActive())
    return;
  const NewUser_Panel_Controller_FastEntry* newUser = gm->Controllers.NewUserPanel_FastEntry.get();
  const StartGamePanel_Controller* start = gm->Controllers.StartGamePanel.get();
  const StartupGuide_Controller* guide = gm->Controllers.StartupGuide.get();
  if ((newUser && newUser->isOpen()) || (guide && guide->isActive()) || (start && start->isShowing())) return;
  if (!gm->StorageManager || !gm->StorageManager->IsThereAFileToLoad()) return;
  // Puts the title and progress back in case the panel was last closed while showing an error.
  showProgressTexts(true);
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  if (_Animations_Controller)
    _Animations_Controller->LoadPanel(Anim::AddToActiveDialogs::Disabled, false, false);
}

// May be called on a closed panel. The retry button is a panel of its own, so it is tested and
// closed separately.
void floatingDownloader_Panel_Controller::Close_Panel() {
  if (isOpen() && _Animations_Controller)
    _Animations_Controller->UnLoadPanel(Anim::RemoveFromActiveDialogs::Disabled, false);
  if (UI_standAlonePanel_Controller* retry = retryDownloadButton_uiController.get(); retry && retry->isOpen())
    retry->Close_Panel();
}

// A call made while an earlier one is still running is dropped, not queued.
void floatingDownloader_Panel_Controller::DownloadAndRun(std::vector<std::string> _fileNames,
                                                         std::vector<std::string> _titles,
                                                         std::vector<int> versions,
                                                         std::vector<std::string> _urls, int levelNum) {
  Game_Manager* gm = Game_Manager::Instance();
  if (!gm || _isDownloadAndRunRunning) return;
  // Raised before the routine starts, so a second call cannot slip in between.
  _isDownloadAndRunRunning = true;
  gm->startRoutine(downloadAndRun(Self(this), std::move(_fileNames), std::move(_titles), std::move(versions),
                                  std::move(_urls), levelNum));
}

// Has no test of its own for a running download; floatingPanel ends at once if another one is
// already showing.
void floatingDownloader_Panel_Controller::StartDownload(std::vector<std::string> _fileNames,
                                                        std::vector<std::string> _titles,
                                                        std::vector<int> _versions,
                                                        std::vector<std::string> _urls) {
  Game_Manager* gm = Game_Manager::Instance();
  if (!gm) return;
  gm->startRoutine(floatingPanel(Self(this), std::move(_fileNames), std::move(_titles), std::move(_versions),
                                 std::move(_urls)));
}

engine::Routine floatingDownloader_Panel_Controller::downloadAndRun(
    Self self, std::vector<std::string> fileNames, std::vector<std::string> titles, std::vector<int> versions,
    std::vector<std::string> urls, int levelNum) {
  {
    Game_Manager* gm = Game_Manager::Instance();
    if (!gm) co_return;
    engine::RoutineHandle run = gm->startRoutine(
        floatingPanel(self, std::move(fileNames), std::move(titles), std::move(versions), std::move(urls)));
    // Resumes when floatingPanel has ended, whether the download finished, was cancelled or never
    // began.
    co_await engine::WaitFor{run};
  }
  if (!self) co_return;
  // The manager is fetched again, since the wait may have lasted many frames. The level is asked
  // for only if the player is still on the world map and nothing is loading.
  Game_Manager* gm = Game_Manager::Instance();
  Loading_Panel_Controller* loading = gm ? gm->Controllers.LoadingPanel.get() : nullptr;
  // A cancelled run ends here; asking for the level again would start the same download anew.
  if (loading && !loading->isActive() && activeScene(*self) == kWorldMap && !self->_runCancelled)
    loading->ActivatePlayRequest(levelNum);
  self->_isDownloadAndRunRunning = false;
}

engine::Routine floatingDownloader_Panel_Controller::floatingPanel(Self self,
                                                                   std::vector<std::string> fileNames,
                                                                   std::vector<std::string> titles,
                                                                   std::vector<int> versions,
                                                                   std::vector<std::string> urls) {
  if (!self || self->_isFloatingPanelRunning) co_return;
  self->_isFloatingPanelRunning = true;
  self->_runCancelled = false;
  Game_Manager* gm = Game_Manager::Instance();
  if (!gm) co_return;
  // Decided once for the whole run, so the loop keeps polling the system that the download was
  // started on even if the setting changes.
  const bool packs = packsInUse(gm);
  if (packs)
    gm->startRoutine(gm->GooglePlayAssetDeliveryMan->downloadAssetBundles(fileNames, titles, versions));
  else
    gm->startRoutine(Low::downloadAssetBundle(fileNames, titles, versions, urls));
  // The loop ends at the first poll that finds nothing running, so the download gets one real
  // second to get going before it is asked.
  co_await engine::WaitRealSeconds{1};
  for (;;) {
    if (!self) co_return;
    gm = Game_Manager::existing();
    GooglePlayAssetDeliveryManagerClass* store = gm && packs ? gm->GooglePlayAssetDeliveryMan.get() : nullptr;
    // A failed pack run counts as running here, so the panel stays up to offer the retry instead
    // of closing.
    const bool running = store ? (store->_isDownloadRunning || store->runFailed()) : Low::_isDownloadRunning;
    if (!running) break;
    const std::string title = store ? store->currentBundle_title : Low::downloadtitle;
    // Before the store has a request for the current bundle, progress reads as 0.
    const float progress =
        store ? (store->currentBundleRequest ? store->currentBundleRequest->downloadProgress : 0)
              : Low::downloadProgress;
    const bool waiting = store ? store->waitingForRetry : Low::waitingForRetry;
    // Texts and bar are set before the open test, so a panel that opens later already shows
    // current values. Progress is limited to 0..1 and rounded down: 0.456 shows "45 %", and "100
    // %" appears only when progress reaches 1.
    if (auto* t = self->titleTxt.get()) t->text = title;
    if (auto* t = self->progressTxt.get())
      t->text = std::to_string(static_cast<int>(std::floor(std::clamp(progress, 0.0f, 1.0f) * 100))) + " %";
    if (auto* image = self->progressImage.get()) image->fillAmount = std::clamp(progress, 0.0f, 1.0f);
    // While the panel is closed the loop only tries to open it, once per frame. The error step
    // below is put off until the panel is open, so an error is not spent on a hidden panel.
    if (!self->isOpen()) {
      self->Activate();
      co_await engine::NextFrame{};
      continue;
    }
    if (waiting && !self->retryPanelShown()) {
      self->showProgressTexts(false);
      if (auto* t = self->errorTxt.get())
        t->text = store ? "Error: (" + std::string(assetDeliveryErrorName(store->failedError())) + ")"
                        : "Download failed\n" + Low::responseMessage;
      if (UI_standAlonePanel_Controller* retry = self->retryDownloadButton_uiController.get()) {
        retry->Activate();
        // Waits until the button has finished coming in. A destroyed panel or button also ends the
        // wait, since neither would ever report itself loaded.
        auto shown = [self] {
          const UI_standAlonePanel_Controller* r =
              self ? self->retryDownloadButton_uiController.get() : nullptr;
          return !r || r->isLoaded();
        };
        co_await engine::WaitUntil{shown};
      }
      if (!self) co_return;
      // Raised only after the button has come in; from here the routine sleeps until the flag is
      // lowered or the download stops waiting.
      self->waitForRetryBtnPress = true;
      // Also ends when the run stops waiting by other means (a cancel while the button
      // was still coming in).
      auto pressed = [self, packs] {
        // Everything is looked up afresh at each test, because the manager, the store or the panel
        // may go away during this open-ended wait.
        Game_Manager* m = Game_Manager::existing();
        GooglePlayAssetDeliveryManagerClass* s = m && packs ? m->GooglePlayAssetDeliveryMan.get() : nullptr;
        const bool stillWaiting = s ? s->waitingForRetry : Low::waitingForRetry;
        return !self || !self->waitForRetryBtnPress || !stillWaiting;
      };
      co_await engine::WaitUntil{pressed};
      // Goes back to the top without acting on the outcome: the next pass reads the flags again
      // and finds either a resumed download or a stopped one.
      continue;
    }
    co_await engine::NextFrame{};
  }
  // There is no wait between the handle test at the top of the loop and the break, so self can be
  // used here without another test.
  self->Close_Panel();
  self->_isFloatingPanelRunning = false;
}

// Gives the player an answer at once by restoring the texts and closing the button; the download
// itself is asked to retry later, by retryLater.
void floatingDownloader_Panel_Controller::RetryDownloadCurrentBundle() {
  showProgressTexts(true);
  if (UI_standAlonePanel_Controller* retry = retryDownloadButton_uiController.get()) retry->Close_Panel();
  startRoutine(retryLater(Self(this)));
}

engine::Routine floatingDownloader_Panel_Controller::retryLater(Self self) {
  co_await engine::WaitSeconds{kRetryDelaySeconds};
  if (!self) co_return;
  Game_Manager* gm = Game_Manager::Instance();
  // Makes the same choice as floatingPanel, so the retry reaches the system that is downloading.
  if (packsInUse(gm))
    gm->GooglePlayAssetDeliveryMan->RetryDownloadCurrentBundle();
  else
    Low::RetryDownloadCurrentBundle();
  // Lowered after the retry was requested, so floatingPanel wakes to the state that the request
  // left. Lowering it earlier could let the loop see the old failure again.
  self->waitForRetryBtnPress = false;
}

void floatingDownloader_Panel_Controller::cancelDownload() {
  // Noted before the cancel call, while the flag still tells whether there is a download to
  // cancel. downloadAndRun reads it later and then leaves the level closed.
  if (Low::_isDownloadRunning) _runCancelled = true;
  Low::cancelDownload();
  // Releases floatingPanel if it is waiting for the retry button.
  waitForRetryBtnPress = false;
}
