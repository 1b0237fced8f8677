#pragma once
// The HUD's frame: its displays (lives, score, diamonds, level title, timer) and buttons
// slide out of the screen while a scene loads and back in when play can start. The slide
// targets are the places the displays had when the canvas woke, so a hide in the middle
// of a slide, or show and hide in quick turns, always end where the flag says.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Button;
class RectTransform;
}  // namespace engine::ui

class GameCanvas_Controller : public engine::Component {
  ZK_COMPONENT(GameCanvas_Controller)

 public:
  static constexpr double kSlideDelaySeconds = 1;
  static constexpr double kSlideSeconds = 0.5;

  engine::ObjectHandle livesDisplay, scoreDisplay, levelTitleDisplay, timerDisplay, diamondsDisplay,
      optionsButton_V2, storeButton, extrasPanel, fairyIcon, pauseButton;
  bool _isSlidingDisplaysRunning = false;
  bool isDisplaysHidden = false;
  engine::ComponentHandle<engine::ui::Button> livesDisplay_btn, pauseButton_btn, optionsButton_btn,
      storeButton_btn, diamondsDisplay_btn;

  static void describe(engine::ComponentTypeBuilder<GameCanvas_Controller>& type);
  void awake() override;

  void HideDisplays();
  void ShowDisplays();
  void Destroy();
  void setButtonsActive(bool newState);
  void setButtonsInteractable(bool newState);

 private:
  struct Element {
    engine::ComponentHandle<engine::ui::RectTransform> rect;
    engine::Vec2 home{0, 0};
    engine::Vec2 hiddenOffset{0, 0};  // canvas units
  };
  static engine::Routine slide(engine::ComponentHandle<GameCanvas_Controller> self, bool in);
  void place(bool hidden);

  std::vector<Element> _elements;
  engine::RoutineHandle _slide;
};
