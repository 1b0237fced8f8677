#pragma once
// The credits: they scroll down by themselves after a short pause, over a fixed time of
// real time, until the player touches them.
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
class Scrollbar;
class RectTransform;
}  // namespace engine::ui

class CreditPanel_Controller : public Panel_Controller {
  ZK_COMPONENT(CreditPanel_Controller)

 public:
  using TextHandle = engine::ComponentHandle<engine::ui::Text>;
  static constexpr double kScrollDelaySeconds = 3;
  static constexpr double kScrollSeconds = 40;
  // Who the credits are dedicated to, and when.
  static constexpr const char* kDedicatee = "The Zorvik team";
  static constexpr const char* kDedicationDate = "Jan 31, 2024";

  engine::ComponentHandle<engine::ui::RectTransform> contentRect, viewportRect;
  engine::ComponentHandle<engine::ui::Scrollbar> verticalScrollbar;
  engine::ObjectHandle stopAutocroll_GB;
  TextHandle titleTxt, okBtnTxt, emailTxt, _dedicationBodyTxt;
  bool _isRunning = false;

  static void describe(engine::ComponentTypeBuilder<CreditPanel_Controller>& type);
  void awake() override;
  void start() override;

  void Activate();
  void StopAutoScroll();
  void Close_Panel();
  void OpenPlayWebSite();

  static std::string dedicationText();

 private:
  static engine::Routine autoScroll(engine::ComponentHandle<CreditPanel_Controller> self);
  engine::RoutineHandle _scroll;
};
