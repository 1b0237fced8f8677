#pragma once
// One level button on the map, named with its level number. It reads the player record
// once when the map starts: unlocked levels get the unlocked look and their earned stars,
// the latest unlocked level gets the particle effect, locked buttons ignore taps. A tap on
// an unlocked button opens the level-select panel.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/object/TemplateRef.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"

namespace engine {
class MeshRenderer;
}

class LevelButton_Controller : public engine::Component {
  ZK_COMPONENT(LevelButton_Controller)

 public:
  engine::ObjectHandle buttonBase;
  engine::MaterialPtr lockedMat;
  engine::MaterialPtr unlockedMat;
  engine::ComponentHandle<engine::MeshRenderer> _buttonRenderer;
  engine::TemplateRef latestUnlockedLevelParticles;
  std::vector<engine::ObjectHandle> Stars;
  engine::MaterialPtr starMat;
  engine::Vec3 InitialScale{1, 1, 1};
  bool _isRunning = false;
  float Scale_Factor = 1;
  int LevelNumber = 0;
  bool menuSwitch = false;
  int latestUnlockedLevel = 0;
  bool buttonPressed = false;

  static void describe(engine::ComponentTypeBuilder<LevelButton_Controller>& type);
  void awake() override;
  void start() override;
  void onDisable() override;
  // Pointer presses on the button's collider.
  void onPointerDown() override { Press_Animation(); }
  void onPointerUp() override { Release_Animation(); }
  void onPointerClick() override;

  void Click_Action();
  void Press_Animation();
  void Release_Animation();

 private:
  static engine::Routine releaseRoutine(engine::ComponentHandle<LevelButton_Controller> self);
};
