#pragma once
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class UI_standAlonePanel_Controller;

// Shows the progress of a chapter download on the world map without blocking anything
// (outside the dialog list, clocks untouched), offers a retry button after a failure and
// opens the level when the run ends.
class floatingDownloader_Panel_Controller : public Panel_Controller {
  ZK_COMPONENT(floatingDownloader_Panel_Controller)

 public:
  static constexpr double kRetryDelaySeconds = 1;

  engine::ComponentHandle<engine::ui::Text> titleTxt;
  engine::ComponentHandle<engine::ui::Text> progressTxt;
  engine::ComponentHandle<engine::ui::Image> progressImage;
  engine::ComponentHandle<engine::ui::Text> errorTxt;
  engine::ObjectHandle retryDownloadBundlePanel;
  engine::ComponentHandle<UI_standAlonePanel_Controller> retryDownloadButton_uiController;
  bool waitForRetryBtnPress = false;
  bool _isFloatingPanelRunning = false;
  bool _isDownloadAndRunRunning = false;
  // The player cancelled this run: the level is not asked for again when it ends.
  bool _runCancelled = false;

  static void describe(engine::ComponentTypeBuilder<floatingDownloader_Panel_Controller>& type);
  void awake() override;

  // Downloads with the floating panel (on the manager), then opens the level.
  void DownloadAndRun(std::vector<std::string> _fileNames, std::vector<std::string> _titles,
                      std::vector<int> versions, std::vector<std::string> _urls, int levelNum);
  // Downloads with the floating panel only.
  void StartDownload(std::vector<std::string> _fileNames, std::vector<std::string> _titles,
                     std::vector<int> _versions, std::vector<std::string> _urls);
  // Opens only on the world map, once play has started, with a player file and no
  // loading, new-player, start-up guide or start panel in the way.
  void Activate();
  void Close_Panel();
  void RetryDownloadCurrentBundle();
  void cancelDownload();

 private:
  using Self = engine::ComponentHandle<floatingDownloader_Panel_Controller>;
  static engine::Routine downloadAndRun(Self self, std::vector<std::string> fileNames,
                                        std::vector<std::string> titles, std::vector<int> versions,
                                        std::vector<std::string> urls, int levelNum);
  static engine::Routine floatingPanel(Self self, std::vector<std::string> fileNames,
                                       std::vector<std::string> titles, std::vector<int> versions,
                                       std::vector<std::string> urls);
  static engine::Routine retryLater(Self self);
  void showProgressTexts(bool on);
  bool retryPanelShown() const;
};
