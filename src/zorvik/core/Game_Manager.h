#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/TemplateRef.h"
#include "zorvik/core/CommonMethodsClass.h"
#include "zorvik/core/ControllersClass.h"
#include "zorvik/core/Registered_GameObjects_Class.h"
#include "zorvik/core/TimerManagerClass.h"
#include "zorvik/data/StorageManagerClass.h"

namespace engine {
class Engine;
struct SceneInfo;
}  // namespace engine
class LocalizationManagerClass;
class SoundManagerClass;
class GooglePlayAssetDeliveryManagerClass;
class GPGManagerClass;
class GameAnalyticsManagerClass;
class FirebaseManagerClass;
class FacebookManClass;
class APPODEALManagerClass;
class NotificationsManagerClass;
class AdsManagerClass;
class ExtrasManagerClass;

// The one object of the game that lives for the whole process. It owns the sub-managers,
// the registry of long-lived panels, the stack of open dialogs (which the back key
// unwinds) and the flags that tie the scenes together. Every other part reaches it
// through Instance().
class Game_Manager : public engine::Component {
  ZK_COMPONENT(Game_Manager)

 public:
  static constexpr const char* kTemplateName = "gameManager_resource";
  static constexpr const char* kObjectName = "Game_Manager";

  // What the device may do with its screen while the game runs.
  enum class SleepTimeout { NeverSleep, SystemSetting };

  Game_Manager();
  ~Game_Manager() override;

  // The one manager: the registered one, else one found among the loaded objects, else a
  // new one built from the template "gameManager_resource". nullptr (logged) only when no
  // engine is bound or the template is missing.
  static Game_Manager* Instance();
  static void Instantiate() { Instance(); }
  // The registered manager, never creating one (for code that runs while objects go).
  static Game_Manager* existing();
  // The engine the manager lives in; set by installGame, cleared when that engine goes.
  static void bindEngine(engine::Engine* engine);
  static engine::Engine* boundEngine();

  static void describe(engine::ComponentTypeBuilder<Game_Manager>& type);

  bool isDragging = false;
  bool First_Launch = true;
  std::vector<engine::ObjectHandle> ActiveDialogsList;
  std::vector<float> MasterTimeScaleList;
  engine::ObjectHandle Latest_LevelSelect_ButtonTransform;
  engine::ObjectHandle PreLatest_LevelSelect_ButtonTransform;
  bool _isReadyToSpawnAnEgg = true;
  bool mWaitingForAuth = false;
  bool bringupStartupGuideFlag = false;
  bool _gameStarted = false;
  engine::ObjectHandle Latest_ChapterLock_Transform;
  bool FileLoaded = false;
  bool welcomePanelActivated = false;
  bool levelPlayStarted = false;
  std::string InstallIntentExtras;
  std::string InstallReferrer;
  bool loadPreparationLogicBlock = true;
  engine::TemplateRef focusOutlinerPrefab;

  // Sub-managers, in the order they are made.
  CommonMethodsClass CommonMethods;
  ControllersClass Controllers;
  std::shared_ptr<GPGManagerClass> GPGManager;          // made when the manager wakes
  std::unique_ptr<StorageManagerClass> StorageManager;  // made when the manager wakes
  Registered_GameObjects_Class Registered_GameObjects;
  std::unique_ptr<LocalizationManagerClass> LocalizationManager;  // made when the manager wakes
  std::unique_ptr<SoundManagerClass> SoundManager;  // made when the manager wakes, if sound runs
  TimerManagerClass _Timer_Manager;
  // The store's asset-pack path of content delivery; its runs are carried by this object.
  std::unique_ptr<GooglePlayAssetDeliveryManagerClass>
      GooglePlayAssetDeliveryMan;  // made when the manager wakes
  // The phone services' managers, made when the manager wakes; the boot starts them.
  std::unique_ptr<GameAnalyticsManagerClass> GameAnalyticsMan;
  std::unique_ptr<FirebaseManagerClass> FirebaseManager;
  std::unique_ptr<FacebookManClass> FacebookManager;
  std::unique_ptr<APPODEALManagerClass> APPODEALManager;
  std::unique_ptr<NotificationsManagerClass> NotificationsMan;
  // The economy's managers: ads with their pacing and rewards, the power-up stock.
  std::unique_ptr<AdsManagerClass> AdsManager;
  std::unique_ptr<ExtrasManagerClass> ExtrasManager;

  bool usingGooglePlayAssetDeliverySystem = false;

  // The screen's sleep rule and the allowed orientations, for the window backend to read.
  SleepTimeout sleepTimeout = SleepTimeout::NeverSleep;
  bool landscapeAllowed = true;

  bool isReadyToSpawnAnEgg() const { return _isReadyToSpawnAnEgg; }
  void setIsReadyToSpawnAnEgg(bool ready) { _isReadyToSpawnAnEgg = ready; }

  void Add_To_Active_Dialogs(engine::SceneObject& _gameObject, float _masterTimeScale);
  // Removes the panel's first entry together with the time scale recorded at the same
  // position, so the two lists stay parallel whatever scales other panels opened with.
  void Remove_From_Dialogs(engine::SceneObject& _gameObject, float _masterTimeScale);
  void Reset_Active_Dialogs();
  // The corner close button shows only while a dialog is open: alone on screen it does nothing.
  void updatePanelCloser();

  void Invoke_Return();
  void Update_Screens();
  bool UI_Object_Detection();
  bool IsPointerOverUIObject();
  void QuitGame();
  void Change_First_Launch_State() { First_Launch = false; }
  void Start_Game_Cinema_Film_Done();
  void Disable_Screen_LandScapeRotation();
  // Depth-first search of the object and everything below it (inactive ones too) for
  // the first object with exactly this name; logs and returns nullptr when there is none.
  static engine::SceneObject* getChildGameObject(engine::SceneObject* fromGameObject,
                                                 std::string_view withName);
  void DebugLog(std::string_view /*message*/) {}

  // The scene-loaded handling; called for every completed load while enabled.
  void onSceneLoaded(const engine::SceneInfo& scene);

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void onDestroy() override;

 private:
  std::string activeSceneName() const;
  void setUpLevelPanels();
  void setUpMapPanels();
  // Where the intro film's end leaves the map: the start panel, the play clock running.
  void enterMapPlayMode();
  void hideCountersWithoutPlayer();
  bool pausePanelBlocked() const;
  bool loadingPanelActive() const;
  bool backKeyBlocked(const std::string& scene) const;
  StorageHooks storageHooks();

  int _sceneLoadedToken = 0;
};
