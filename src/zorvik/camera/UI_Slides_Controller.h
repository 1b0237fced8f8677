#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Text;
}

// The intro film's subtitles: seventeen slides shown one after another, each faded out and
// the next faded in over half the given time, in game time.
class UI_Slides_Controller : public engine::Component {
  ZK_COMPONENT(UI_Slides_Controller)

 public:
  static constexpr int kSlideCount = 17;
  static constexpr int kFontSize = 30;

  std::vector<engine::ObjectHandle> Introduction_Slides;
  int _numOfSlides = 0;
  bool _isRunning = false;
  bool _isRunning_2 = false;
  int nextSlide = 0;
  std::vector<engine::ComponentHandle<engine::ui::Text>> intro_slide_txt;  // 01 … 17

  static void describe(engine::ComponentTypeBuilder<UI_Slides_Controller>& type);
  void awake() override;
  void start() override;

  // Hides the slide shown and shows the next; after the last, only hides it.
  engine::Routine Change_Slides(double fadeTime);
  // The slide on screen (1-based), 0 for none.
  int shownSlide() const;

 private:
  engine::SceneObject* slide(int index) const;
};
