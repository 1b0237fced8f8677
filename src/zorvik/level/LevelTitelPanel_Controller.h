#pragma once
// The level's title on the HUD ("Level 3" in the player's language).
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

namespace engine::ui {
class Text;
}

class LevelTitelPanel_Controller : public engine::Component {
  ZK_COMPONENT(LevelTitelPanel_Controller)

 public:
  engine::ObjectHandle _content;
  engine::ComponentHandle<engine::ui::Text> titleTxt;

  static void describe(engine::ComponentTypeBuilder<LevelTitelPanel_Controller>& type);
  void awake() override;
  void start() override;

  void Activate();
  void Deactivate();
};
