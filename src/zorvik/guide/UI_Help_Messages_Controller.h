#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

class UI_Panel_Animations_Controller;

// The fairy's message slides: one shown at a time, faded in and out in game time. Each
// slide carries a canvas group for its opacity; the panel animation controller on this
// object pops the messages' "Frame" in and out.
class UI_Help_Messages_Controller : public engine::Component {
  ZK_COMPONENT(UI_Help_Messages_Controller)

 public:
  static constexpr double kSlideFadeSeconds = 0.5;

  std::vector<engine::ObjectHandle> helpMessages;
  int _numOfSlides = 0;
  bool _isRunning = false;
  bool _isRunning_2 = false;
  int nextSlide = 0;
  bool _isPlayingSlide = false;
  bool _isFadingSlide = false;
  bool is_there_a_slide = false;
  int activeSlideNumber = -1;
  engine::ComponentHandle<UI_Panel_Animations_Controller> animationsController;

  static void describe(engine::ComponentTypeBuilder<UI_Help_Messages_Controller>& type);
  void awake() override;
  void start() override;

  // Every slide hidden at opacity 0, nothing shown, stepping from the first.
  void PrepareSlides();
  // Fades the shown slide out, then slide `_slideNumber` in.
  engine::Routine PlaySlide(int _slideNumber);
  // Steps through the slides in order (not used by the help sequence).
  engine::Routine Change_Slides(double fadeTime);
  // Slide `number` "In" (shown, to opacity 1) or "Out" (to 0, hidden) over `seconds`.
  engine::Routine FadeSlide(int number, bool in, double seconds);

 private:
  engine::SceneObject* slide(int number) const;
};
