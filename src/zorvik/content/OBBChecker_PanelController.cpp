/*
 * Holds the game at its first scene until the expansion file is present. start either loads the
 * next scene, shows an error that offers only quitting, or offers the download. Yes_Action asks
 * the service to fetch and starts a polling routine, which ends in loadNextScene or in an error
 * dialog whose yes button leads back to Yes_Action. The dialogs share one text and one set of
 * buttons, arranged by showMessage, and rely on the handles that awake collects.
 */
#include "zorvik/content/OBBChecker_PanelController.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/assetdelivery/LocalExpansionFileService.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiTexts.h"

namespace {

// A missing child gives an empty handle, which setShown ignores, so the panel works without
// optional parts.
engine::ObjectHandle part(engine::SceneObject& from, const char* name) {
  engine::SceneObject* o = Game_Manager::getChildGameObject(&from, name);
  return o ? o->handle() : engine::ObjectHandle{};
}

void setShown(const engine::ObjectHandle& h, bool on) {
  if (engine::SceneObject* o = h.get()) o->setActive(on);
}

}  // namespace

void OBBChecker_PanelController::describe(engine::ComponentTypeBuilder<OBBChecker_PanelController>& type) {
  type.method("Yes_Action", &OBBChecker_PanelController::Yes_Action)
      .method("No_Action", &OBBChecker_PanelController::No_Action)
      .method("OK_Action", &OBBChecker_PanelController::OK_Action)
      .method("Quit_Action", &OBBChecker_PanelController::Quit_Action);
}

LocalExpansionFileService* OBBChecker_PanelController::service() const {
  return world().service<LocalExpansionFileService>();
}

void OBBChecker_PanelController::awake() {
  Add_Animation_Controller();
  engine::SceneObject& me = object();
  Yes_Button = part(me, "Yes_Button");
  No_Button = part(me, "No_Button");
  OK_Button = part(me, "OK_Button");
  Quite_Button = part(me, "Quite_Button");
  Message = UiTexts::find(&me, "Message");
  initializingMessage = part(me, "initializingMessage");
  loadingPanel = part(me, "loadingPanel");
  if (engine::SceneObject* s = Game_Manager::getChildGameObject(&me, "loadingSlider"))
    loadingSlider = engine::ComponentHandle<engine::ui::Slider>(s->getComponent<engine::ui::Slider>());
  // Hidden until needed: Yes_Action shows the first and loadNextScene the second.
  setShown(initializingMessage, false);
  setShown(loadingPanel, false);
}

std::string OBBChecker_PanelController::message() const {
  const engine::ui::Text* t = Message.get();
  // The open state is tested too, because closing the panel here does not blank the text.
  return t && isOpen() ? t->text : std::string();
}

// The flags give three layouts: yesNo alone shows yes and no, quitOnly alone shows just quit, and
// both together show yes and quit, with no hidden.
void OBBChecker_PanelController::showMessage(const std::string& text, bool yesNo, bool quitOnly) {
  if (auto* t = Message.get()) t->text = text;
  setShown(Yes_Button, yesNo);
  setShown(No_Button, yesNo && !quitOnly);
  setShown(OK_Button, false);
  setShown(Quite_Button, quitOnly);
  open();
}

void OBBChecker_PanelController::start() {
  LocalExpansionFileService* store = service();
  // The order of the checks matters: the storage and file questions need the service, and the file
  // can only be looked for once storage is available.
  if (!store) {
    showMessage("The expansion-file downloader works only on Android devices.", false, true);
    return;
  }
  if (!store->storageAvailable()) {
    showMessage("External storage is not available!", false, true);
    return;
  }
  mainPath = store->mainPath();
  // Keeps the folder part: "/a/b/main.obb" gives "/a/b". A path without a slash is kept whole.
  expPath = mainPath.substr(0, mainPath.find_last_of('/'));
  if (store->mainFilePresent()) {
    engine::log::info("at this point - obb should be fine - trying to load next scene");
    auto* scenes = world().service<engine::SceneManager>();
    // The size is tested before index 1 is read. A mismatch is only logged, as the scene is loaded
    // by its name in both cases.
    const bool bootSecond =
        scenes && scenes->buildList().size() > 1 && scenes->buildList()[1] == kPreparationScene;
    if (!bootSecond)
      engine::log::error("OBBChecker : \nthe scene with build index 1 is not \"{}\"", kPreparationScene);
    if (scenes) scenes->loadSceneAsync(bootSecond ? scenes->buildList()[1] : std::string(kPreparationScene));
    return;
  }
  showMessage("Some data is missing. Download now !", true, false);
}

// Serves the first offer and the retry after an error alike; each accepted press starts a new
// polling routine whose waiting time begins at zero.
void OBBChecker_PanelController::Yes_Action() {
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  setShown(initializingMessage, true);
  close();
  if (LocalExpansionFileService* store = service()) store->fetch();
  startRoutine(waitForExpansionFile(Self(this)));
}

engine::Routine OBBChecker_PanelController::waitForExpansionFile(Self self) {
  double waited = 0;
  for (;;) {
    // Waits before the first look, so even a file that arrives at once is noticed only after
    // kPollSeconds.
    co_await engine::WaitSeconds{kPollSeconds};
    waited += kPollSeconds;
    if (!self) co_return;
    LocalExpansionFileService* store = self->service();
    if (!store) co_return;
    engine::log::info("waiting mainPath {}", store->mainPath());
    // Tested before failure and time limit, so a file that is there on the last poll still counts
    // as success.
    if (store->mainFilePresent()) break;
    // A fetch that failed, or that takes longer than the player can be asked to wait,
    // ends in the error with retry and quit instead of an endless "initializing".
    const bool failed = store->state() == LocalExpansionFileService::FetchState::Failed;
    // With polls of 3 seconds and a limit of 120 the fortieth poll gives up, and the reason reads
    // "no answer after 120 s".
    if (failed || waited >= fetchTimeLimitSeconds) {
      const std::string why =
          failed ? store->error() : "no answer after " + std::to_string(int(waited)) + " s";
      engine::log::error("FetchOBB error : {}", why);
      setShown(self->initializingMessage, false);
      // Both flags are set, so the player can choose between trying again and quitting.
      self->showMessage("Error!\nThe game's data could not be downloaded (" + why + ").\nTry again?", true,
                        true);
      co_return;
    }
  }
  setShown(self->initializingMessage, false);
  // This platform has no restart activity: the game goes on at once, as on its return.
  dummyActivityReturned = true;
  self->startRoutine(loadNextScene(self));
}

engine::Routine OBBChecker_PanelController::loadNextScene(Self self) {
  // Nothing in this class clears the flag, so a second call ends here and the scene is not loaded
  // twice.
  if (self->_loadNextSceneRunning) co_return;
  self->_loadNextSceneRunning = true;
  setShown(self->loadingPanel, true);
  co_await engine::WaitSeconds{1};
  if (!self) co_return;
  auto* scenes = self->world().service<engine::SceneManager>();
  std::shared_ptr<engine::AsyncOperation> load = scenes ? scenes->loadSceneAsync(kPreparationScene) : nullptr;
  // The handle is tested on each frame because the scene change may destroy this panel while the
  // routine is still waiting.
  while (self && load && !load->isDone) {
    // Scales the progress so that 0.9 gives a full 1; 0.45 gives 0.5.
    if (auto* s = self->loadingSlider.get()) s->setValue(load->progress / 0.9f, false);
    co_await engine::NextFrame{};
  }
}

void OBBChecker_PanelController::quit() {
  // Without a manager the request to quit has no effect.
  if (Game_Manager* manager = Game_Manager::Instance()) manager->QuitGame();
}

void OBBChecker_PanelController::No_Action() {
  if (PanelParts::isLoaded(_Animations_Controller)) quit();
}

void OBBChecker_PanelController::Quit_Action() {
  if (PanelParts::isLoaded(_Animations_Controller)) quit();
}

void OBBChecker_PanelController::OK_Action() {
  if (PanelParts::isLoaded(_Animations_Controller)) close();
}
