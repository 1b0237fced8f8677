#pragma once
// The power-ups menu of a level: an arrow opens and closes the two item buttons (closing
// by itself 3 s after it opened), each button launches one power-up from the stock with its
// small show (loading circle, shockwave, the item growing and flying to its place), runs
// the item's countdown and puts everything back. One launch at a time; while one runs the
// lives dialog, the store and the fairy's help stay shut.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/object/TemplateRef.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class Text;
}
class Extras_Item_Controller;

class ExtrasMenu_Controller : public engine::Component {
  ZK_COMPONENT(ExtrasMenu_Controller)

 public:
  static constexpr double kSlideSeconds = 0.25;
  static constexpr double kAutoCloseSeconds = 3;
  static constexpr float kClosedY = 100;    // design units
  static constexpr float kPanelShift = 80;  // design units

  engine::ObjectHandle _content, upArrow, downArrow, itemsPanel, itemsContent, itemsMask, positionHolderTrans,
      spawnPoint_1, spawnPoint_2;
  engine::ComponentHandle<engine::ui::Text> timeSlowersCountTxt, pathShowersCountTxt;
  engine::TemplateRef loadingCirclePrefab, shockwavePrefab, spawnParticlesPrefab, timeSlowerItemPrefab,
      pathShowerItemPrefab;
  engine::ObjectHandle LoadingCircle_Clone, Shockwave_Clone, Spawn_Particles_Clone, Spawn_Particles_Clone_2,
      Time_Slower_Clone, Path_Shower_Clone;
  engine::ComponentHandle<Extras_Item_Controller> _TimeSlower_Controller, _PathShower_Controller;
  engine::Vec2 verticalSlidePanel_initialLocalPosition{0, 0};
  engine::RoutineHandle _autoClose;
  bool _hasAutoClose = false;  // the auto-close timer was ever started
  bool _isSlideItemsMenuRunning = false;
  bool _isExtrasControllerRunning = false;

  static void describe(engine::ComponentTypeBuilder<ExtrasMenu_Controller>& type);
  void awake() override;
  void start() override;

  void Time_Slower();
  void Path_Shower();
  void Toggle_Menu();
  void TimedToggle();
  void UpdateDisplayes();
  void Hide();
  void UnHide();
  void ResetExtras();

  bool isMenuOpen() const;

 private:
  using Self = engine::ComponentHandle<ExtrasMenu_Controller>;
  static engine::Routine launch(Self self, bool timeSlower);
  static engine::Routine slideItems(Self self, bool open);
  static engine::Routine autoClose(Self self);
  static engine::Routine moveTo(engine::ObjectHandle object, engine::Vec3 to, double seconds);
  engine::SceneObject* place(const engine::TemplateRef& prefab, const engine::ObjectHandle& at);
  void stopAutoClose();
  void endLaunch();
  float designScale() const;
  engine::RoutineHandle _launch, _slide;
};
