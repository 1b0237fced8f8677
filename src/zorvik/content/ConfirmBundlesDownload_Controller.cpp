/*
 * Works out which bundles a level needs, their sizes and their addresses, and passes the result to
 * the floating downloader. Activate and SilentDownloadAndRun both start a routine on Game_Manager,
 * which runs PrepareDownloadBundlesList on the panel and waits for it. The outcome travels through
 * the panel's fields: the lists, and processDismissed when the player gave up on a failed size
 * query. After Activate the lists stay there until Yes_Action reads them, so a later preparation
 * replaces what Yes_Action would send.
 */
#include "zorvik/content/ConfirmBundlesDownload_Controller.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/storage/SettingsStore.h"
#include "zorvik/content/AssetBundleManager_Low_APIs.h"
#include "zorvik/content/BundleSelection.h"
#include "zorvik/content/GooglePlayAssetDeliveryManagerClass.h"
#include "zorvik/content/floatingDownloader_Panel_Controller.h"
#include "zorvik/core/CoroutineWithDataClass.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/services/LocalizationError.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/services/ServerMessages_Panel_Controller.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiTexts.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

using Low = AssetBundleManager_Low_APIs;

void ConfirmBundlesDownload_Controller::describe(
    engine::ComponentTypeBuilder<ConfirmBundlesDownload_Controller>& type) {
  // The strings are the names the actions are registered under, so renaming a C++ method does not
  // require changing them.
  type.method("Yes_Action", &ConfirmBundlesDownload_Controller::Yes_Action)
      .method("No_Action", &ConfirmBundlesDownload_Controller::No_Action)
      .method("Close_Panel", &ConfirmBundlesDownload_Controller::Close_Panel);
}

void ConfirmBundlesDownload_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* manager = Game_Manager::Instance())
    manager->Controllers.ConfirmBundlesDownloadPanel = this;
  // These handles have to be filled before start and ask, which write their texts through them.
  msgTxt = UiTexts::find(&object(), "msgTxt");
  yesBtnTxt = UiTexts::find(&object(), "yesBtnTxt");
  noBtnTxt = UiTexts::find(&object(), "noBtnTxt");
}

void ConfirmBundlesDownload_Controller::start() {
  UiTexts::localize(yesBtnTxt, "dKey_buttonTxt_yes", kButtonFontSize);
  UiTexts::localize(noBtnTxt, "dKey_buttonTxt_no", kButtonFontSize);
}

// Falls back to the key itself when there is no manager, no localization manager or the lookup
// throws LocalizationError, so the dialog still gets some text.
std::string ConfirmBundlesDownload_Controller::localized(const std::string& key) const {
  Game_Manager* manager = Game_Manager::existing();
  if (!manager || !manager->LocalizationManager) return key;
  try {
    return manager->LocalizationManager->GetKeyValue(key, false);
  } catch (const LocalizationError& e) {
    engine::log::warn("ConfirmBundlesDownload : \n{}", e.what());
    return key;
  }
}

std::string ConfirmBundlesDownload_Controller::questionText(const std::string& downloadChapter, int chapter,
                                                            std::int64_t totalBytes,
                                                            const std::string& continueText) {
  // With "Chapter" and 3 the first line reads: Chapter "3". The size and the continue text follow
  // on lines of their own.
  return downloadChapter + " \"" + std::to_string(chapter) + "\"\n" +
         CommonMethodsClass::humanReadableSize(totalBytes) + "\n" + continueText;
}

engine::Routine ConfirmBundlesDownload_Controller::PrepareDownloadBundlesList(int levelNum) {
  // The routine gets a handle instead of this, so it can notice after a wait that the panel has
  // gone.
  return prepare(Self(this), levelNum);
}

engine::Routine ConfirmBundlesDownload_Controller::prepare(Self self, int levelNum) {
  self->fileNames.clear();
  self->titles.clear();
  self->versions.clear();
  self->downloadUrls.clear();
  self->sizes.clear();
  // Without this reset, a cancel from an earlier preparation would make ask and silent stop after
  // this one too.
  self->processDismissed = false;
  auto* engine = self->world().service<engine::Engine>();
  const std::string key =
      Loading_Panel_Controller::chapterLoadedKey(CommonMethodsClass::GetChapterNum(levelNum));
  // A missing engine or setting counts as not loaded, which leads to the slower path that queries
  // the sizes.
  const bool chapterLoaded = engine && engine->settings().getString(key, "false") == "true";
  // Works on a copy because the loop is suspended during size queries, and
  // Data_Vault::assetBundles could be replaced meanwhile.
  const assetBundlesClass catalogue = Data_Vault::assetBundles;
  for (const assetBundleClass& entry : BundleSelection::forLevel(catalogue, levelNum, Low::isPresent)) {
    const std::optional<int> version = BundleSelection::parseVersion(entry.version);
    // Skips the entry before anything is pushed, so a version that cannot be parsed leaves no gap
    // in the parallel lists.
    if (!version) {
      engine::log::error(
          "ConfirmBundlesDownload : \nthe catalogue gives {} the version \"{}\"; it is left out",
          entry.fileName, entry.version);
      continue;
    }
    const std::string url =
        BundleSelection::bundleUrl(catalogue, entry.fileName, CommonMethodsClass::isDevelopmentEnv());
    self->fileNames.push_back(entry.fileName);
    self->versions.push_back(*version);
    self->downloadUrls.push_back(url);
    std::int64_t size = -1;
    // For a chapter loaded before, the catalogue's size is good enough: no query is made, and a
    // negative size is left out without asking the player.
    if (chapterLoaded) {
      size = BundleSelection::parseSize(entry.size);
    } else {
      // Repeats the query for this one bundle until a size of 0 or more arrives or the player
      // declines. The manager is fetched again on each pass because the previous one may have
      // waited long for an answer.
      for (;;) {
        Game_Manager* gm = Game_Manager::Instance();
        const bool packs = gm && gm->usingGooglePlayAssetDeliverySystem && gm->GooglePlayAssetDeliveryMan;
        // Built inside the loop so that a retry starts a new query. The source matches the later
        // download: the pack service when packs are in use, otherwise the file behind the url.
        CoroutineWithDataClass cd(*self, packs
                                             ? gm->GooglePlayAssetDeliveryMan->GetDownloadSize(entry.fileName)
                                             : CommonMethodsClass::GetFileSize(url));
        co_await engine::WaitFor{cd.coroutine()};
        // The panel may have been destroyed during the wait, so the handle is tested before its
        // fields are touched.
        if (!self) co_return;
        // A query that ended without a 64-bit result is treated like the error code -1.
        const std::int64_t* answer = cd.resultAs<std::int64_t>();
        size = answer ? *answer : -1;
        if (size >= 0) break;
        // For packs the negative size is an error code: -9 becomes "NetworkError" in the message.
        const std::string message =
            packs ? GooglePlayAssetDeliveryManagerClass::downloadErrorMessage(
                        GooglePlayAssetDeliveryManagerClass::sizeCodeName(size))
                  : std::string("Download Failed.\n") + "\n" + "Error code (315)\n" + "\n" + "Try Again ?";
        ServerMessages_Panel_Controller* panel =
            gm ? gm->Controllers._ServerMessages_Panel_Controller.get() : nullptr;
        // Stays false when there is no message panel, so a failure that cannot be shown counts as
        // a cancel instead of looping for ever.
        bool retry = false;
        if (panel) {
          engine::RoutineHandle asked = panel->showTryAgainMsg_withBlocking(message, true);
          co_await engine::WaitFor{asked};
          if (!self) co_return;
          retry = panel->retryPressed;
        }
        if (!retry) {
          // Tells ask and silent to stop. The break leaves only the retry loop; the title is still
          // added below, and then the outer loop ends as well.
          self->processDismissed = true;
          if (gm)
            if (auto* toasts = gm->Controllers._toastMessages_Panel_Controller.get())
              toasts->toastMessage("Download Canceled");
          engine::log::info("ConfirmBundlesDownload : \nDownload Canceled");
          break;
        }
      }
    }
    // Every bundle keeps its title, so the lists stay parallel; only an unknown size is
    // left out of `sizes` (and of the title).
    std::string title = "Downloading " + entry.title;
    if (size >= 0) {
      self->sizes.push_back(size);
      title += " " + CommonMethodsClass::humanReadableSize(size);
    }
    self->titles.push_back(title);
    if (self->processDismissed) break;
  }
}

void ConfirmBundlesDownload_Controller::Activate(int levelNum) {
  Game_Manager* gm = Game_Manager::Instance();
  if (!gm) return;
  // Hosted by the manager, while the preparation it starts is hosted by the panel.
  gm->startRoutine(ask(Self(this), levelNum));
}

engine::Routine ConfirmBundlesDownload_Controller::ask(Self self, int levelNum) {
  self->SelectedLevel = levelNum;
  engine::log::info("ConfirmBundlesDownload - Activate - levelNum : {}", levelNum);
  {
    engine::RoutineHandle lists = self->startRoutine(self->PrepareDownloadBundlesList(levelNum));
    co_await engine::WaitFor{lists};
  }
  // The panel can disappear while the lists are prepared, so the handle must be tested first;
  // processDismissed is read only if it is still alive.
  if (!self || self->processDismissed) co_return;
  for (std::int64_t size : self->sizes) engine::log::info("ConfirmBundlesDownload : \nsize: {}", size);
  // Sizes left out as unknown do not count here. That can happen only on the catalogue path, since
  // the querying path ends with a known size or a dismissal.
  const std::int64_t total = BundleSelection::totalSize(self->sizes);
  const std::string text = questionText(self->localized("dKey_msgTxt_downloadChapter"),
                                        CommonMethodsClass::GetChapterNum(levelNum), total,
                                        self->localized("dKey_msgTxt_continue"));
  UiTexts::fixed(self->msgTxt, text, kMessageFontSize);
  self->open();
}

void ConfirmBundlesDownload_Controller::SilentDownloadAndRun(int levelNum) {
  Game_Manager* gm = Game_Manager::Instance();
  if (!gm) return;
  gm->startRoutine(silent(Self(this), levelNum));
}

engine::Routine ConfirmBundlesDownload_Controller::silent(Self self, int levelNum) {
  engine::log::info("SilentDownloadAndRun levelNum : {}", levelNum);
  {
    engine::RoutineHandle lists = self->startRoutine(self->PrepareDownloadBundlesList(levelNum));
    co_await engine::WaitFor{lists};
  }
  // A cancelled size query ends here too, so the silent path can still show the retry message but
  // downloads nothing afterwards.
  if (!self || self->processDismissed) co_return;
  Game_Manager* gm = Game_Manager::Instance();
  if (floatingDownloader_Panel_Controller* floating =
          gm ? gm->Controllers.floatingDownloaderPanel.get() : nullptr)
    floating->DownloadAndRun(self->fileNames, self->titles, self->versions, self->downloadUrls, levelNum);
}

void ConfirmBundlesDownload_Controller::Yes_Action() {
  // While the animation controller is not loaded the press is ignored completely: the panel stays
  // as it is and no download starts.
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  Close_Panel();
  Game_Manager* gm = Game_Manager::Instance();
  if (floatingDownloader_Panel_Controller* floating =
          gm ? gm->Controllers.floatingDownloaderPanel.get() : nullptr)
    floating->DownloadAndRun(fileNames, titles, versions, downloadUrls, SelectedLevel);
  else
    engine::log::error("ConfirmBundlesDownload : \nno floating downloader to fetch the chapter with");
}

void ConfirmBundlesDownload_Controller::No_Action() {
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  Close_Panel();
}
