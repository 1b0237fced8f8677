/*
 * Looks up the logos, texts and bars among the child objects once in awake, keeps them as handles
 * and registers the canvas with Game_Manager, through which the boot routine drives it.
 * StartAnimCo plays the logos, ShowLoadingScreen fills and opens the loading screen, and
 * SetFileBar and SetTotalBar update it while content loads. A child that is not found leaves an
 * empty handle, which later calls skip, so an incomplete scene shows less but does not stop the
 * boot.
 */
#include "zorvik/core/PreparationCanvas_Controller.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "zorvik/core/CommonMethodsClass.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/ui/UiTexts.h"

namespace {

engine::ObjectHandle part(engine::SceneObject& from, const char* name) {
  engine::SceneObject* o = Game_Manager::getChildGameObject(&from, name);
  return o ? o->handle() : engine::ObjectHandle{};
}

engine::ComponentHandle<engine::ui::Slider> sliderOf(const engine::ObjectHandle& o) {
  auto* s = o ? o->getComponent<engine::ui::Slider>() : nullptr;
  return engine::ComponentHandle<engine::ui::Slider>(s);
}

// Rounding down holds "100 %" back until the value reaches 1: 0.999 becomes 99.9 and shows "99 %",
// while 1.2 is clamped first and shows "100 %".
std::string percentText(float value) {
  return std::to_string(static_cast<int>(std::floor(std::clamp(value, 0.0f, 1.0f) * 100.0f))) + " %";
}

}  // namespace

void PreparationCanvas_Controller::describe(
    engine::ComponentTypeBuilder<PreparationCanvas_Controller>& type) {
  type.method("reloadPreparationLogos", &PreparationCanvas_Controller::reloadPreparationLogos)
      .method("Destroy", &PreparationCanvas_Controller::Destroy);
}

void PreparationCanvas_Controller::awake() {
  engine::SceneObject& me = object();
  vantorLogo = part(me, "vantorLogo");
  presentsLogo = part(me, "presentsLogo");
  zorvikLogo = part(me, "zorvikLogo");
  versionNumTxt = UiTexts::find(&me, "versionNumTxt");
  LoadingScreen = part(me, "LoadingScreen");
  // The bars and their texts are looked up below LoadingScreen, so without that child all of their
  // handles stay empty.
  if (engine::SceneObject* screen = LoadingScreen.get()) {
    engine::ObjectHandle file = part(*screen, "fileSlider");
    engine::ObjectHandle total = part(*screen, "totalSlider");
    fileSlider = sliderOf(file);
    totalSlider = sliderOf(total);
    if (file) {
      fileSlider_title = UiTexts::find(file.get(), "titleTxt");
      fileSlider_progress = UiTexts::find(file.get(), "progress");
    }
    if (total) totalSlider_progress = UiTexts::find(total.get(), "progress");
    loadingScreenMsgTxt = UiTexts::find(screen, "loadingScreenMsgTxt");
    totalSizeTxt = UiTexts::find(screen, "totalSizeTxt");
    screen->setActive(false);
  }
  if (auto* t = versionNumTxt.get())
    t->text = versionText(CommonMethodsClass::isDevelopmentEnv(), CommonMethodsClass::GetVersionNumber());
  SetLogos(Logo::None);
  // Registration comes last, so that whoever gets the canvas from the manager finds its handles
  // already filled.
  RegisterController();
}

void PreparationCanvas_Controller::RegisterController() {
  if (Game_Manager* manager = Game_Manager::Instance()) manager->Controllers.PreparationCanvas = this;
}

std::string PreparationCanvas_Controller::versionText(bool development, const std::string& version) {
  return std::string(development ? "DEV: " : "PROD: ") + "v " + version;
}

// Sets all three objects on each call, so at most one logo is left on and None turns them all off.
void PreparationCanvas_Controller::SetLogos(Logo state) {
  auto show = [](const engine::ObjectHandle& h, bool on) {
    if (engine::SceneObject* o = h.get()) o->setActive(on);
  };
  show(vantorLogo, state == Logo::Maker);
  show(presentsLogo, state == Logo::Presents);
  show(zorvikLogo, state == Logo::Title);
}

// Reads the objects' own active flags instead of a stored state, so it also reflects a logo
// switched outside SetLogos.
PreparationCanvas_Controller::Logo PreparationCanvas_Controller::shownLogo() const {
  auto on = [](const engine::ObjectHandle& h) { return h && h->activeSelf(); };
  if (on(vantorLogo)) return Logo::Maker;
  if (on(presentsLogo)) return Logo::Presents;
  if (on(zorvikLogo)) return Logo::Title;
  return Logo::None;
}

// Passing through None switches a title that is already on off and on again, which
// SetLogos(Logo::Title) alone would not do.
void PreparationCanvas_Controller::reloadPreparationLogos() {
  SetLogos(Logo::None);
  SetLogos(Logo::Title);
}

void PreparationCanvas_Controller::Destroy() { world().destroy(object()); }

engine::RoutineHandle PreparationCanvas_Controller::StartAnimCo() {
  if (_isStartAnimCoRunning) return {};
  Game_Manager* manager = Game_Manager::Instance();
  const bool firstBoot = !manager || manager->loadPreparationLogicBlock;
  // Set before the routine starts, because without a first boot logos has no waits: if it ran to
  // its end at once, setting the flag afterwards would leave it true and block later starts.
  _isStartAnimCoRunning = true;
  return startRoutine(logos(engine::ComponentHandle<PreparationCanvas_Controller>(this), firstBoot));
}

// Takes a handle and not a raw pointer because the canvas can be destroyed during a wait, which is
// why self is tested after each one.
engine::Routine PreparationCanvas_Controller::logos(
    engine::ComponentHandle<PreparationCanvas_Controller> self, bool firstBoot) {
  if (firstBoot) {
    self->SetLogos(Logo::Maker);
    co_await engine::WaitSeconds{kMakerLogoSeconds};
    if (!self) co_return;
    self->SetLogos(Logo::Presents);
    co_await engine::WaitSeconds{kPresentsLogoSeconds};
    if (!self) co_return;
  }
  self->SetLogos(Logo::Title);
  self->_isStartAnimCoRunning = false;
}

void PreparationCanvas_Controller::ShowLoadingScreen(const std::string& messageKey,
                                                     const std::string& totalSize) {
  UiTexts::localize(loadingScreenMsgTxt, messageKey, kLoadingMessageFontSize);
  if (engine::ui::Text* size = totalSizeTxt.get()) {
    size->object().setActive(!totalSize.empty());
    size->text = totalSize;
    UiTexts::fixed(totalSizeTxt, totalSize, kLoadingMessageFontSize);
  }
  // The texts and both bars are reset before the screen is activated, so it does not open with the
  // values of an earlier run.
  SetFileBar("", 0);
  SetTotalBar(0);
  if (engine::SceneObject* screen = LoadingScreen.get()) screen->setActive(true);
}

bool PreparationCanvas_Controller::loadingScreenShown() const {
  return LoadingScreen && LoadingScreen->activeInHierarchy();
}

void PreparationCanvas_Controller::SetFileBar(const std::string& title, float progress) {
  if (auto* s = fileSlider.get()) s->setValue(progress, false);
  if (auto* t = fileSlider_title.get()) t->text = title;
  if (auto* t = fileSlider_progress.get()) t->text = percentText(progress);
}

void PreparationCanvas_Controller::SetTotalBar(float value) {
  if (auto* s = totalSlider.get()) s->setValue(value, false);
  if (auto* t = totalSlider_progress.get()) t->text = percentText(value);
}

// loadWorldMap takes this as the point from which the map's share of the bar grows; without a
// slider it is 0.
float PreparationCanvas_Controller::totalBarValue() const {
  const auto* s = totalSlider.get();
  return s ? s->value : 0;
}
