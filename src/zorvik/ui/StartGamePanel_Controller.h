#pragma once
// The full-screen Start panel over the map on its first showing in a run. Start fades it
// away and starts play: a player without a save file goes to the new-player panel, a
// returning one gets the displays, the welcome message and the achievements catch-up.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

class StartGamePanel_Controller : public engine::Component {
  ZK_COMPONENT(StartGamePanel_Controller)

 public:
  static constexpr double kFadeSeconds = 1.0;
  static constexpr double kNewUserDelay = 1.0;
  static constexpr double kWelcomeDelay = 2.0;

  engine::ComponentHandle<engine::ui::CanvasGroup> _canvasGroup;
  bool _isRunning = false;
  bool _isDeactivating = false;
  engine::ObjectHandle _content;
  bool _isActive = false;
  engine::ComponentHandle<engine::ui::Text> startBtnTxt;

  static void describe(engine::ComponentTypeBuilder<StartGamePanel_Controller>& type);
  void awake() override;
  void start() override;

  void Activate();
  void Initialize();
  void Deactivate();
  bool isShowing() const;
  // The chapter achievements reported again for a returning player, highest first.
  static void reportAchievements(bool guidePending, int latestUnlockedChapter);

 private:
  using Self = engine::ComponentHandle<StartGamePanel_Controller>;
  static engine::Routine fadeOut(Self self);
  static engine::Routine newUserLater(Self self);
};
