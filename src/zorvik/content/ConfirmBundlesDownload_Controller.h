#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}

// Chooses and sizes the bundles of a level whose chapter is missing and, the first time
// for that chapter, asks the player before fetching them; the fetch itself goes to the
// floating downloader, which opens the level when it is done.
class ConfirmBundlesDownload_Controller : public Panel_Controller {
  ZK_COMPONENT(ConfirmBundlesDownload_Controller)

 public:
  static constexpr int kMessageFontSize = 27;
  static constexpr int kButtonFontSize = 23;

  // Five parallel lists, except that a size not known is left out of `sizes`.
  std::vector<std::string> fileNames;
  std::vector<std::string> titles;  // "Downloading " + title (+ " " + size when known)
  std::vector<int> versions;
  std::vector<std::string> downloadUrls;
  std::vector<std::int64_t> sizes;
  int SelectedLevel = 0;
  bool processDismissed = false;
  engine::ComponentHandle<engine::ui::Text> msgTxt;
  engine::ComponentHandle<engine::ui::Text> yesBtnTxt;
  engine::ComponentHandle<engine::ui::Text> noBtnTxt;

  static void describe(engine::ComponentTypeBuilder<ConfirmBundlesDownload_Controller>& type);
  void awake() override;
  void start() override;

  // Prepares the lists (on the manager, so it outlives the panel's own objects), then asks.
  void Activate(int levelNum);
  // Prepares the lists, then fetches and opens the level without asking.
  void SilentDownloadAndRun(int levelNum);
  engine::Routine PrepareDownloadBundlesList(int levelNum);
  void Yes_Action();
  void No_Action();
  void Close_Panel() { close(); }

  // The dialog's question, before localization's fixing.
  static std::string questionText(const std::string& downloadChapter, int chapter, std::int64_t totalBytes,
                                  const std::string& continueText);

 private:
  using Self = engine::ComponentHandle<ConfirmBundlesDownload_Controller>;
  static engine::Routine ask(Self self, int levelNum);
  static engine::Routine silent(Self self, int levelNum);
  static engine::Routine prepare(Self self, int levelNum);
  std::string localized(const std::string& key) const;
};
