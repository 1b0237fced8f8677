#pragma once
#include <cstdint>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Text;
class Slider;
}  // namespace engine::ui

// The boot scene's screen: the opening logos, the version text and the loading screen
// with its two bars (the current file and the whole start).
class PreparationCanvas_Controller : public engine::Component {
  ZK_COMPONENT(PreparationCanvas_Controller)

 public:
  static constexpr double kMakerLogoSeconds = 2;
  static constexpr double kPresentsLogoSeconds = 4;
  static constexpr int kLoadingMessageFontSize = 30;

  enum class Logo { None, Maker, Presents, Title };

  engine::ObjectHandle vantorLogo;
  engine::ObjectHandle presentsLogo;
  engine::ObjectHandle zorvikLogo;
  engine::ComponentHandle<engine::ui::Text> versionNumTxt;
  engine::ObjectHandle LoadingScreen;
  engine::ComponentHandle<engine::ui::Slider> fileSlider;
  engine::ComponentHandle<engine::ui::Text> fileSlider_title;
  engine::ComponentHandle<engine::ui::Text> fileSlider_progress;
  engine::ComponentHandle<engine::ui::Slider> totalSlider;
  engine::ComponentHandle<engine::ui::Text> totalSlider_progress;
  engine::ComponentHandle<engine::ui::Text> loadingScreenMsgTxt;
  engine::ComponentHandle<engine::ui::Text> totalSizeTxt;
  bool _isStartAnimCoRunning = false;

  static void describe(engine::ComponentTypeBuilder<PreparationCanvas_Controller>& type);
  void awake() override;

  void RegisterController();
  // The logo sequence: on the first boot of the process the maker's logo for 2 s and the
  // presenting line for 4 s, then (always) the title. A second start while it runs ends
  // at once.
  engine::RoutineHandle StartAnimCo();
  void SetLogos(Logo state);
  void reloadPreparationLogos();
  void Destroy();
  Logo shownLogo() const;

  // "PROD: v " (or "DEV: v ") and the version.
  static std::string versionText(bool development, const std::string& version);

  // The loading screen with its message (a text key) and, when not empty, the total size line.
  void ShowLoadingScreen(const std::string& messageKey, const std::string& totalSize);
  bool loadingScreenShown() const;
  // The file bar: the bundle's title and its progress (0 to 1).
  void SetFileBar(const std::string& title, float progress);
  // The total bar (0 to 1).
  void SetTotalBar(float value);
  float totalBarValue() const;

 private:
  static engine::Routine logos(engine::ComponentHandle<PreparationCanvas_Controller> self, bool firstBoot);
};
