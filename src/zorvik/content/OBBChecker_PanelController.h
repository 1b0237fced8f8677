#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui
class LocalExpansionFileService;

// The first scene's guard: makes sure the store's expansion file is on the device before
// the boot scene loads, offers to fetch it when it is missing, and on a failed or endless
// fetch shows the error with retry and quit instead of waiting for ever.
class OBBChecker_PanelController : public Panel_Controller {
  ZK_COMPONENT(OBBChecker_PanelController)

 public:
  static constexpr double kPollSeconds = 3;
  // How long a fetch may take before the player is asked what to do.
  static inline double fetchTimeLimitSeconds = 120;
  static constexpr const char* kPreparationScene = "Preparation";

  std::string expPath;
  std::string mainPath;
  std::string patchPath;
  engine::ObjectHandle Yes_Button;
  engine::ObjectHandle No_Button;
  engine::ObjectHandle OK_Button;
  engine::ObjectHandle Quite_Button;
  engine::ComponentHandle<engine::ui::Text> Message;
  engine::ObjectHandle initializingMessage;
  engine::ObjectHandle loadingPanel;
  engine::ComponentHandle<engine::ui::Slider> loadingSlider;
  bool _loadNextSceneRunning = false;
  static inline bool dummyActivityReturned = false;

  static void describe(engine::ComponentTypeBuilder<OBBChecker_PanelController>& type);
  void awake() override;
  void start() override;

  void Yes_Action();
  void No_Action();
  void OK_Action();
  void Quit_Action();

  // The message shown now ("" while none is).
  std::string message() const;

 private:
  using Self = engine::ComponentHandle<OBBChecker_PanelController>;
  static engine::Routine waitForExpansionFile(Self self);
  static engine::Routine loadNextScene(Self self);
  void showMessage(const std::string& text, bool yesNo, bool quit);
  LocalExpansionFileService* service() const;
  void quit();
};
