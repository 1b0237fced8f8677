/*
 * Runs two coroutine chains on one component: the sliding item list and the power-up launch.
 * Toggle_Menu starts slideItems, which arms autoClose through TimedToggle once the list is open,
 * and autoClose leads back into Toggle_Menu. Time_Slower and Path_Shower start launch, which takes
 * one unit from the stock, builds the item, awaits its Run and finishes through endLaunch. One
 * flag per chain keeps it from overlapping itself. The coroutines are static and hold a handle,
 * which they resolve again after waiting, because the component may be destroyed meanwhile.
 */
#include "zorvik/economy/ExtrasMenu_Controller.h"

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/economy/ExtrasManagerClass.h"
#include "zorvik/economy/Extras_Item_Controller.h"
#include "zorvik/economy/Store_Panel_Controller.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/services/RedirectToStorePanel_Controller.h"
#include "zorvik/ui/AnchoredTween.h"
#include "zorvik/ui/DesignCanvas.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/ScaleTween.h"
#include "zorvik/ui/UiTexts.h"

namespace {

// Gives an empty handle both for a missing object and for one without a RectTransform, so callers
// need a single test.
engine::ComponentHandle<engine::ui::RectTransform> rectOf(const engine::ObjectHandle& h) {
  engine::SceneObject* o = h.get();
  return engine::ComponentHandle<engine::ui::RectTransform>(o ? o->getComponent<engine::ui::RectTransform>()
                                                              : nullptr);
}

}  // namespace

void ExtrasMenu_Controller::describe(engine::ComponentTypeBuilder<ExtrasMenu_Controller>& type) {
  using M = ExtrasMenu_Controller;
  // The strings are the registered names and are separate from the C++ identifiers: renaming a
  // member does not rename its entry.
  type.field("loadingCirclePrefab", &M::loadingCirclePrefab)
      .field("shockwavePrefab", &M::shockwavePrefab)
      .field("spawnParticlesPrefab", &M::spawnParticlesPrefab)
      .field("timeSlowerItemPrefab", &M::timeSlowerItemPrefab)
      .field("pathShowerItemPrefab", &M::pathShowerItemPrefab)
      .method("Time_Slower", &M::Time_Slower)
      .method("Path_Shower", &M::Path_Shower)
      .method("Toggle_Menu", &M::Toggle_Menu)
      .method("TimedToggle", &M::TimedToggle)
      .method("UpdateDisplayes", &M::UpdateDisplayes)
      .method("Hide", &M::Hide)
      .method("UnHide", &M::UnHide)
      .method("ResetExtras", &M::ResetExtras);
}

void ExtrasMenu_Controller::awake() {
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers.ExtrasMenu = this;
  engine::SceneObject& root = object();
  _content = PanelParts::child(root, "Content");
  upArrow = PanelParts::child(root, "upArrow");
  downArrow = PanelParts::child(root, "downArrow");
  itemsPanel = PanelParts::child(root, "itemsPanel");
  itemsContent = PanelParts::child(root, "itemsContent");
  itemsMask = PanelParts::child(root, "itemsMask");
  positionHolderTrans = PanelParts::child(root, "positionHolder");
  spawnPoint_1 = PanelParts::child(root, "spawnPoint_1");
  spawnPoint_2 = PanelParts::child(root, "spawnPoint_2");
  timeSlowersCountTxt = UiTexts::find(&root, "timeSlowersCountTxt");
  pathShowersCountTxt = UiTexts::find(&root, "pathShowersCountTxt");
  // The panel's resting place: launch slides back to it and ResetExtras snaps to it. Without a
  // RectTransform it stays at (0, 0).
  if (auto r = rectOf(itemsPanel)) verticalSlidePanel_initialLocalPosition = r->anchoredPosition;
}

void ExtrasMenu_Controller::start() { UpdateDisplayes(); }

float ExtrasMenu_Controller::designScale() const { return DesignCanvas::scaleOf(object()); }

// The up arrow doubles as the open state. slideItems switches the arrows after its motion, so this
// is still false during the opening slide and still true during the closing one.
bool ExtrasMenu_Controller::isMenuOpen() const {
  const engine::SceneObject* up = upArrow.get();
  return up && up->activeSelf();
}

void ExtrasMenu_Controller::Hide() { PanelParts::show(_content, false); }
void ExtrasMenu_Controller::UnHide() { PanelParts::show(_content, true); }

void ExtrasMenu_Controller::UpdateDisplayes() {
  const auto slowers = ExtrasManagerClass::stock(ExtrasManagerClass::Kind::TimeSlowers);
  const auto showers = ExtrasManagerClass::stock(ExtrasManagerClass::Kind::PathShowers);
  // An unreadable stock shows as "?" so that it cannot be taken for an empty one, which shows as
  // "0".
  const std::string a = slowers ? std::to_string(*slowers) : "?";
  const std::string b = showers ? std::to_string(*showers) : "?";
  if (engine::ui::Text* t = timeSlowersCountTxt.get()) t->text = a;
  if (engine::ui::Text* t = pathShowersCountTxt.get()) t->text = b;
  if (Game_Manager* gm = Game_Manager::existing())
    if (Store_Panel_Controller* store = gm->Controllers.StorePanel.get()) store->showStock(a, b);
  engine::log::info("UPDATE : \nUpdating Extras Menu Screens.");
}

// ---- open and close ----

void ExtrasMenu_Controller::stopAutoClose() {
  if (_autoClose.running()) stopRoutine(_autoClose);
}

void ExtrasMenu_Controller::Toggle_Menu() {
  // A toggle by hand cancels the pending automatic one; otherwise the timer would later flip the
  // menu again and reopen a list the player had just closed.
  stopAutoClose();
  const engine::SceneObject* up = upArrow.get();
  const engine::SceneObject* down = downArrow.get();
  if (!up || !down || _isSlideItemsMenuRunning) return;
  // Exactly one arrow must be active. With both or neither shown the state is unclear and nothing
  // slides.
  if (down->activeSelf() && !up->activeSelf())
    _slide = startRoutine(slideItems(Self(this), true));
  else if (up->activeSelf() && !down->activeSelf())
    _slide = startRoutine(slideItems(Self(this), false));
}

engine::Routine ExtrasMenu_Controller::slideItems(Self self, bool open) {
  ExtrasMenu_Controller* c = self.get();
  if (!c || c->_isSlideItemsMenuRunning) co_return;
  c->_isSlideItemsMenuRunning = true;
  // Shown before the opening slide and hidden only after the closing one, so the mask is up for
  // the whole motion both ways.
  if (open) PanelParts::show(c->itemsMask, true);
  auto rect = rectOf(c->itemsContent);
  // The open list rests at y 0, the closed one at kClosedY brought to canvas scale: at a scale of
  // 1.5 that is 100 * 1.5 = 150. Its x is left as it stands.
  const float y = open ? 0.0f : kClosedY * c->designScale();
  if (rect) {
    std::vector<AnchoredTween::Move> moves{{rect, {rect->anchoredPosition.x, y}}};
    co_await AnchoredTween::slide(std::move(moves), kSlideSeconds, false);
  }
  if (!(c = self.get())) co_return;
  PanelParts::show(c->upArrow, open);
  PanelParts::show(c->downArrow, !open);
  if (!open) PanelParts::show(c->itemsMask, false);
  c->_isSlideItemsMenuRunning = false;
  // Armed only after the slide has ended, so the full waiting time counts from the open list.
  if (open) c->TimedToggle();
}

// Stops the earlier timer first, so at most one is pending and a new call grants the full delay
// again. _hasAutoClose tells endLaunch that there is a timer to re-arm.
void ExtrasMenu_Controller::TimedToggle() {
  stopAutoClose();
  _hasAutoClose = true;
  _autoClose = startRoutine(autoClose(Self(this)));
}

engine::Routine ExtrasMenu_Controller::autoClose(Self self) {
  co_await engine::WaitSeconds{kAutoCloseSeconds};
  if (ExtrasMenu_Controller* c = self.get()) {
    // Its own handle is still running: Toggle_Menu must not stop this routine mid-call.
    c->_autoClose = engine::RoutineHandle();
    c->Toggle_Menu();
  }
}

// ---- launching ----

void ExtrasMenu_Controller::Time_Slower() {
  if (!_isExtrasControllerRunning) _launch = startRoutine(launch(Self(this), true));
}

void ExtrasMenu_Controller::Path_Shower() {
  if (!_isExtrasControllerRunning) _launch = startRoutine(launch(Self(this), false));
}

// Makes a prop of the launch as a child of _content and moves it to where `at` stands; if that
// object is gone, the prop stays where it was created. Returns null when the template, the parent
// or the new object is missing, so callers must test the result.
engine::SceneObject* ExtrasMenu_Controller::place(const engine::TemplateRef& prefab,
                                                  const engine::ObjectHandle& at) {
  engine::SceneObject* parent = _content.get();
  if (!prefab || !parent) return nullptr;
  engine::SceneObject* made = world().instantiate(prefab, nullptr, nullptr, parent);
  if (!made) return nullptr;
  made->setActive(true);
  if (engine::SceneObject* where = at.get()) made->transform().setPosition(where->transform().position());
  return made;
}

// Moves in a straight line by frame time: with 2 seconds to go and 0.5 elapsed, the object is a
// quarter of the way. The small tolerance keeps a rounding shortfall from costing one more frame,
// and the last line lands exactly on `to`, which is also all that happens for a duration of 0.
engine::Routine ExtrasMenu_Controller::moveTo(engine::ObjectHandle object, engine::Vec3 to, double seconds) {
  engine::SceneObject* o = object.get();
  if (!o) co_return;
  const engine::Vec3 from = o->transform().position();
  double elapsed = 0;
  while (elapsed + 1e-9 < seconds) {
    co_await engine::NextFrame{};
    if (!(o = object.get())) co_return;
    elapsed += o->world().time().deltaTime();
    o->transform().setPosition(from + (to - from) * static_cast<float>(std::min(elapsed / seconds, 1.0)));
  }
  o->transform().setPosition(to);
}

// Must be called on every exit from launch that leaves the controller alive after the running flag
// was raised. A missed call would leave both buttons dead until ResetExtras.
void ExtrasMenu_Controller::endLaunch() {
  if (_hasAutoClose) TimedToggle();
  _isExtrasControllerRunning = false;
}

engine::Routine ExtrasMenu_Controller::launch(Self self, bool timeSlower) {
  ExtrasMenu_Controller* c = self.get();
  Game_Manager* gm = Game_Manager::existing();
  // Tested here as well as in the button methods, because the flag is raised only inside the
  // routine.
  if (!c || !gm || c->_isExtrasControllerRunning) co_return;
  c->_isExtrasControllerRunning = true;
  // Keeps the menu from closing by itself during the show; endLaunch starts the timer afresh.
  c->stopAutoClose();
  using Item = ExtrasManagerClass::ExtrasManItem;
  const auto stock = ExtrasManagerClass::stock(timeSlower ? ExtrasManagerClass::Kind::TimeSlowers
                                                          : ExtrasManagerClass::Kind::PathShowers);
  // An unreadable stock or a missing manager is handled like an empty stock: the message appears
  // and nothing is launched.
  if (!stock || *stock < 1 || !gm->ExtrasManager) {
    const std::string text =
        UiTexts::text(timeSlower ? "dKey_msgTxt_noMoreTimeSlowers" : "dKey_msgTxt_noMorePathShowers");
    if (RedirectToStorePanel_Controller* redirect = gm->Controllers.RedirectToStorePanel.get())
      redirect->Activate(timeSlower ? "Time_Slowers" : "Path_Showers", text);
    else
      engine::log::warn("ExtrasMenu_Controller : \n{}", text);
    c->endLaunch();
    co_return;
  }
  const engine::ObjectHandle spawn = timeSlower ? c->spawnPoint_1 : c->spawnPoint_2;
  if (engine::SceneObject* circle = c->place(c->loadingCirclePrefab, spawn))
    c->LoadingCircle_Clone = circle->handle();
  // The unit is taken at the start of the show, not when the effect begins, so a launch cut short
  // after this point has already cost it.
  gm->ExtrasManager->Work(ExtrasManagerClass::ExtrasManOperation::Consume,
                          timeSlower ? Item::TimeSlower : Item::PathShower);
  if (engine::SceneObject* circle = c->LoadingCircle_Clone.get()) c->world().destroy(*circle);
  if (engine::SceneObject* wave = c->place(c->shockwavePrefab, spawn)) c->Shockwave_Clone = wave->handle();
  co_await engine::WaitSeconds{1};
  if (!(c = self.get())) co_return;

  if (engine::SceneObject* p = c->place(c->spawnParticlesPrefab, c->itemsPanel))
    c->Spawn_Particles_Clone = p->handle();
  co_await engine::WaitSeconds{0.5};
  if (!(c = self.get())) co_return;

  engine::SceneObject* made =
      c->place(timeSlower ? c->timeSlowerItemPrefab : c->pathShowerItemPrefab, c->itemsPanel);
  if (!made) {
    engine::log::error("ExtrasMenu_Controller : \nthe item template is missing; the power-up has no effect");
    c->endLaunch();
    co_return;
  }
  const engine::ObjectHandle item = made->handle();
  (timeSlower ? c->Time_Slower_Clone : c->Path_Shower_Clone) = item;
  // Starts from nothing, grows to full size and then settles at half size before it flies off.
  made->transform().setLocalScale(engine::Vec3(0));
  engine::ComponentHandle<Extras_Item_Controller> controller(made->getComponent<Extras_Item_Controller>());
  (timeSlower ? c->_TimeSlower_Controller : c->_PathShower_Controller) = controller;
  // If this fails, Run returns at once, so the show still plays to its end but without an effect.
  if (controller) controller->Initiate();
  co_await ScaleTween::leg(item, engine::Vec3(1), 1, false);
  co_await ScaleTween::leg(item, engine::Vec3(0.5f), 1, false);
  co_await engine::WaitSeconds{0.5};
  if (!(c = self.get())) co_return;

  const auto panel = rectOf(c->itemsPanel);
  const engine::Vec2 home = c->verticalSlidePanel_initialLocalPosition;
  const engine::Vec2 out = home + engine::Vec2(kPanelShift * c->designScale(), 0);
  if (panel) {
    std::vector<AnchoredTween::Move> moves{{panel, out}};
    // Not awaited, so the panel slides aside while the item flies. The slide home at the end is
    // awaited, which keeps the next launch out until the panel is back.
    c->startRoutine(AnchoredTween::slide(std::move(moves), 1, false));
  }
  engine::SceneObject* holder = c->positionHolderTrans.get();
  if (holder) co_await moveTo(item, holder->transform().position(), 2);
  if (!(c = self.get())) co_return;

  // Waits out the whole countdown, so the running flag covers the effect and not just the
  // animation.
  if (Extras_Item_Controller* run = controller.get()) co_await run->Run();
  if (!(c = self.get())) co_return;

  if (engine::SceneObject* p = c->place(c->spawnParticlesPrefab, item))
    c->Spawn_Particles_Clone_2 = p->handle();
  co_await engine::WaitSeconds{0.5};
  if (!(c = self.get())) co_return;
  co_await ScaleTween::leg(item, engine::Vec3(0), 1, false);
  if (!(c = self.get())) co_return;
  if (engine::SceneObject* o = item.get()) c->world().destroy(*o);
  if (panel) {
    std::vector<AnchoredTween::Move> moves{{panel, home}};
    co_await AnchoredTween::slide(std::move(moves), 1, false);
  }
  if (!(c = self.get())) co_return;
  c->endLaunch();
}

void ExtrasMenu_Controller::ResetExtras() {
  // Stopped routines never reach their own tidying, so the clones, the panel and both running
  // flags are put back by hand below. A flag left set would make the buttons or the arrow ignore
  // further taps.
  stopAllRoutines();
  // A countdown cut short does not get to its own switch-off, so the slowing is cancelled here.
  Level_Controller::Extras_Manager.Time_Slowers.Cancel();
  _isExtrasControllerRunning = false;
  for (engine::ObjectHandle* h : {&LoadingCircle_Clone, &Shockwave_Clone, &Spawn_Particles_Clone,
                                  &Time_Slower_Clone, &Path_Shower_Clone}) {
    if (engine::SceneObject* o = h->get()) world().destroy(*o);
    *h = engine::ObjectHandle();
  }
  _TimeSlower_Controller = {};
  _PathShower_Controller = {};
  // The launch may have been stopped while the panel stood aside, and nothing else would bring it
  // home.
  if (auto r = rectOf(itemsPanel)) r->anchoredPosition = verticalSlidePanel_initialLocalPosition;
  _isSlideItemsMenuRunning = false;
}
