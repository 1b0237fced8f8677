/*
 * Declares a component that refers to its slides, canvas group and texts through handles and keeps
 * its progress in plain public fields. Outside code steers it through the public methods: the skip
 * panel's Yes_Action ends the guide by calling Deactivate, and isActive reports _isActive. The
 * fades are private routines, which can spread their work over several frames.
 */
#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Text;
class CanvasGroup;
}  // namespace engine::ui

// The start-up guide a new player sees on the map: seven slides stepped through with a
// Next control, the first greeting the player by name. Finishing or skipping it reports
// the guide's achievement.
class StartupGuide_Controller : public engine::Component {
  ZK_COMPONENT(StartupGuide_Controller)

 public:
  static constexpr const char* kAchievementId = "achievement_startup_guide_completed";
  static constexpr double kGuideFadeSeconds = 1;
  static constexpr double kSlideFadeSeconds = 0.5;
  static constexpr int kTextSize = 27;
  static constexpr int kNameSize = 40;

  std::vector<engine::ObjectHandle> slides;
  int _numOfSlides = 0;
  engine::ComponentHandle<engine::ui::CanvasGroup> _canvasGroup;
  bool _isRunning = false;
  bool _isRunning_2 = false;
  int nextSlide = 0;
  engine::ObjectHandle _content;
  bool _isActive = false;
  // Slide 4 has a first and a third text but no second, so the numbers in these names cannot be
  // used to count a slide's texts.
  engine::ComponentHandle<engine::ui::Text> slide1_msg1Txt, slide1_msg2Txt, slide1_msg3Txt;
  engine::ComponentHandle<engine::ui::Text> slide2_msg1Txt, slide2_msg2Txt, slide2_msg3Txt;
  engine::ComponentHandle<engine::ui::Text> slide3_msg1Txt, slide3_msg2Txt;
  engine::ComponentHandle<engine::ui::Text> slide4_msg1Txt, slide4_msg3Txt;
  engine::ComponentHandle<engine::ui::Text> slide5_msg1Txt, slide6_msg1Txt, slide7_msg1Txt;

  static void describe(engine::ComponentTypeBuilder<StartupGuide_Controller>& type);
  void awake() override;
  void start() override;
  void onDisable() override;

  void Activate();
  void Next_Action();
  void Deactivate();
  void SignIn();
  bool isActive() const { return _isActive; }

 private:
  using Self = engine::ComponentHandle<StartupGuide_Controller>;
  // Static, with a handle in place of `this`: a routine can outlive the component while it is
  // suspended, and a handle can be tested again after each wait.
  static engine::Routine Fade_Guide(Self self, bool in);
  static engine::Routine Change_Slides(Self self);
  void fillTexts();
  engine::SceneObject* slide(int index) const;
};
