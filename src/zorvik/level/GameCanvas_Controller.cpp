/*
 * Moves the displays and buttons of the game canvas between their home places and places off to
 * the side. awake records a home and a hidden offset for the elements it finds, and both the
 * instant hide and the timed slide work from that list. HideDisplays acts at once and stops a
 * running slide, while ShowDisplays starts a routine that waits, enables the buttons and then
 * slides. isDisplaysHidden holds the state last asked for, not the state on screen.
 */
#include "zorvik/level/GameCanvas_Controller.h"

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/SceneRequests.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/ui/AnchoredTween.h"
#include "zorvik/ui/DesignCanvas.h"
#include "zorvik/ui/PanelParts.h"

void GameCanvas_Controller::describe(engine::ComponentTypeBuilder<GameCanvas_Controller>& type) {
  using G = GameCanvas_Controller;
  type.field("livesDisplay", &G::livesDisplay)
      .field("scoreDisplay", &G::scoreDisplay)
      .field("levelTitleDisplay", &G::levelTitleDisplay)
      .field("timerDisplay", &G::timerDisplay)
      .field("diamondsDisplay", &G::diamondsDisplay)
      .field("optionsButton_V2", &G::optionsButton_V2)
      .field("storeButton", &G::storeButton)
      .field("extrasPanel", &G::extrasPanel)
      .field("fairyIcon", &G::fairyIcon)
      .field("pauseButton", &G::pauseButton)
      .method("HideDisplays", &G::HideDisplays)
      .method("ShowDisplays", &G::ShowDisplays)
      .method("Destroy", &G::Destroy);
}

void GameCanvas_Controller::awake() {
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers.GameCanvas = this;
  livesDisplay_btn = PanelParts::button(livesDisplay.get());
  pauseButton_btn = PanelParts::button(pauseButton.get());
  optionsButton_btn = PanelParts::button(optionsButton_V2.get());
  storeButton_btn = PanelParts::button(storeButton.get());
  diamondsDisplay_btn = PanelParts::button(diamondsDisplay.get());
  // Offsets of the design's canvas, when hidden.
  const struct {
    const engine::ObjectHandle* object;
    engine::Vec2 offset;
  } table[] = {
      {&livesDisplay, {0, 150}},      {&scoreDisplay, {0, 150}}, {&diamondsDisplay, {0, 150}},
      {&levelTitleDisplay, {0, 150}}, {&timerDisplay, {0, 150}}, {&storeButton, {80, 0}},
      {&extrasPanel, {80, 0}},        {&fairyIcon, {90, 0}},     {&pauseButton, {-80, 0}},
      {&optionsButton_V2, {-80, 0}},
  };
  // Objects that are unset or have no RectTransform are left out here, so the later loops work on
  // the remaining ones.
  for (const auto& row : table) {
    engine::SceneObject* o = row.object->get();
    auto* rect = o ? o->getComponent<engine::ui::RectTransform>() : nullptr;
    if (!rect) continue;
    // The current position becomes home, so this must run before anything moves the element. The
    // offset is scaled to the canvas: at a scale of 2, {0, 150} becomes {0, 300}.
    _elements.push_back({rect, rect->anchoredPosition, row.offset * DesignCanvas::scaleOf(*o)});
  }
  Game_Manager* gm = Game_Manager::existing();
  // Before the game has started the displays begin hidden, and a later ShowDisplays call brings
  // them in.
  if (!gm || !gm->_gameStarted) HideDisplays();
}

void GameCanvas_Controller::place(bool hidden) {
  for (const Element& e : _elements)
    if (engine::ui::RectTransform* r = e.rect.get())
      r->anchoredPosition = hidden ? e.home + e.hiddenOffset : e.home;
}

void GameCanvas_Controller::HideDisplays() {
  if (isDisplaysHidden) return;
  // A slide still running would otherwise carry the displays back in after this.
  if (_slide.running()) stopRoutine(_slide);
  _isSlidingDisplaysRunning = false;
  place(true);
  // Hidden buttons stay active and merely stop reacting. This also brings back a pause button that
  // a slide on the world map had switched off.
  setButtonsActive(true);
  setButtonsInteractable(false);
  isDisplaysHidden = true;
}

void GameCanvas_Controller::ShowDisplays() {
  if (!isDisplaysHidden) return;
  object().root().setAsLastSibling();
  if (!_isSlidingDisplaysRunning) {
    _isSlidingDisplaysRunning = true;
    _slide = startRoutine(slide(engine::ComponentHandle<GameCanvas_Controller>(this), true));
  }
  // Set before the slide has ended, so a HideDisplays call during the delay or the movement is not
  // turned away by its first test.
  isDisplaysHidden = false;
}

// The routine is static and holds a handle, because the controller can be destroyed during a wait;
// the handle is read again after each one.
engine::Routine GameCanvas_Controller::slide(engine::ComponentHandle<GameCanvas_Controller> self, bool in) {
  // Real time, so the delay does not depend on the game's time scale.
  co_await engine::WaitRealSeconds{kSlideDelaySeconds};
  GameCanvas_Controller* c = self.get();
  if (!c) co_return;
  if (in) {
    if (level_names::activeSceneName(c->world()) == SceneRequests::kWorldMap)
      PanelParts::show(c->pauseButton, false);
    c->setButtonsInteractable(true);
  } else {
    c->setButtonsInteractable(false);
  }
  std::vector<AnchoredTween::Move> moves;
  // The targets are absolute places, not steps from the current position, so an interrupted slide
  // leaves no drift.
  for (const Element& e : c->_elements) moves.push_back({e.rect, in ? e.home : e.home + e.hiddenOffset});
  co_await AnchoredTween::slide(std::move(moves), kSlideSeconds, false);
  if ((c = self.get())) c->_isSlidingDisplaysRunning = false;
}

void GameCanvas_Controller::Destroy() { world().destroy(object().root()); }

void GameCanvas_Controller::setButtonsActive(bool newState) {
  for (const engine::ObjectHandle* o :
       {&livesDisplay, &optionsButton_V2, &storeButton, &diamondsDisplay, &pauseButton})
    PanelParts::show(*o, newState);
}

void GameCanvas_Controller::setButtonsInteractable(bool newState) {
  for (const auto* b :
       {&livesDisplay_btn, &pauseButton_btn, &optionsButton_btn, &storeButton_btn, &diamondsDisplay_btn})
    PanelParts::setInteractable(*b, newState);
}
