#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/routine/Routine.h"

// Opens and closes a panel: sits on the panel's "Content" object and scales its "Frame"
// descendant with the pop-in (1.2, 0.8, 1.0 of the authored scale) and pop-out (1.2, 0)
// animations, in real time, 0.25 s a leg. While a panel is open the master clock stands
// still and the panel's "Content" is in the manager's active-dialog list.
//
// A close may be requested while the panel still opens (the back key's close has no busy
// guard): the close then takes over from the current scale and the panel ends fully
// closed, its dialog-list entry removed exactly once.
class UI_Panel_Animations_Controller : public engine::Component {
  ZK_COMPONENT(UI_Panel_Animations_Controller)

 public:
  enum class AddToActiveDialogs { Enabled = 0, Disabled = 1 };
  enum class RemoveFromActiveDialogs { Enabled = 0, Disabled = 1 };

  static constexpr double kLegSeconds = 0.25;
  static constexpr const char* kInSound = "UI_Panel_In";
  static constexpr const char* kOutSound = "UI_Panel_Out";
  static constexpr float kSoundVolume = 0.5f;

  engine::Vec3 InitialScale{1, 1, 1};
  bool _isRunning = false;
  engine::ObjectHandle FrameGameObject;
  float Master_TimeScale = 1;
  bool isLoaded = false;

  static void describe(engine::ComponentTypeBuilder<UI_Panel_Animations_Controller>& type);

  void LoadPanel();
  void LoadPanel(AddToActiveDialogs selectedOption);
  void LoadPanel(AddToActiveDialogs selectedOption, bool bringToFront, bool pausePlayTimer);
  void UnLoadPanel();
  void UnLoadPanel(RemoveFromActiveDialogs selectedOption);
  void UnLoadPanel(RemoveFromActiveDialogs selectedOption, bool unPausePlayTimer);

  // Ends closed at once, without the animation (a level started over under a panel that
  // was left open).
  void closeNow();

  // False when the "Content" holds no "Frame": such a panel never opens.
  bool hasFrame();

  void awake() override;
  void onDisable() override;

 private:
  using Self = engine::ComponentHandle<UI_Panel_Animations_Controller>;
  static engine::Routine openAnimation(Self self);
  static engine::Routine closeAnimation(Self self, bool resume);

  bool prepare();
  bool exempt() const;  // the fast-forward arrows
  bool inObbScene() const;
  void playSound(const char* clip) const;
  engine::SceneObject* frame() const;
  void finishClose();

  bool _prepared = false;
  bool _frameMissing = false;
  bool _closing = false;
  RemoveFromActiveDialogs _closeOption = RemoveFromActiveDialogs::Enabled;
  engine::RoutineHandle _openRoutine;
  engine::RoutineHandle _closeRoutine;
};
