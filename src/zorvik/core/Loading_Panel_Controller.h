#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

// Every scene change after boot, behind a full-screen loading panel: to the world map, to
// a level (fetching its chapter first when it is missing), a reload of the current level,
// a new player, and a reload of the whole boot scene (after a language change too).
class Loading_Panel_Controller : public engine::Component {
  ZK_COMPONENT(Loading_Panel_Controller)

 public:
  static constexpr const char* kPreparationScene = "Preparation";
  static constexpr const char* kWorldMapScene = "World_Map";
  static constexpr double kBeforeLoadSeconds = 1;

  engine::ComponentHandle<engine::ui::Slider> slider;
  engine::ObjectHandle _content;
  engine::ComponentHandle<engine::ui::Text> msgTxt;
  bool _isActive = false;
  bool isLoadingLevelCreateNewUserRunning = false;
  bool _isReloadingLevel = false;
  bool isReloadPreparationEnumRunning = false;
  bool dontRequestInterstitialHere = false;

  static void describe(engine::ComponentTypeBuilder<Loading_Panel_Controller>& type);
  void awake() override;
  void start() override;
  void onDisable() override;

  // Loads the scene behind the panel; a scene that cannot be loaded now gets the toast
  // "<scene> is not available yet." and nothing else.
  void Activate(const std::string& sceneName, bool adWatched);
  // Opens "Level_<n>"; when its chapter is missing, asks for it first (or fetches it
  // silently when the chapter was opened before on this device).
  void ActivatePlayRequest(int levelNum);
  void ReloadCurrentLevel();
  void Activate_CreateNewUser(const std::string& _destination, const std::string& _playerName);
  void Activate_ReloadPreparation();
  void Activate_LanguageChanged() { Activate_ReloadPreparation(); }
  void Deactivate();

  bool isActive() const { return _isActive; }

  // "_chapterNum_" + chapter + "_loaded".
  static std::string chapterLoadedKey(int chapter);

 private:
  using Self = engine::ComponentHandle<Loading_Panel_Controller>;
  void show();
  static engine::Routine loader(Self self, std::string sceneName);
  static engine::Routine createNewUser(Self self, std::string playerName);
  static engine::Routine reloadPreparation(Self self);
  void toast(const std::string& message) const;
  std::string localized(const std::string& key) const;
};
