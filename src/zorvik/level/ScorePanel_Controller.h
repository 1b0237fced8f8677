/*
 * Holds handles to the two sub-panels, their texts and the content object; awake fills them, so
 * the other methods need it to have run first.
 */
#pragma once
// The player's overall score and stars on the HUD.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

namespace engine::ui {
class Text;
}

class ScorePanel_Controller : public engine::Component {
  ZK_COMPONENT(ScorePanel_Controller)

 public:
  engine::ObjectHandle scorePanel;
  engine::ObjectHandle starsPanel;
  engine::ComponentHandle<engine::ui::Text> scoreText;
  engine::ComponentHandle<engine::ui::Text> starsText;
  // Activate and Deactivate show and hide this child, not the object that carries the component.
  engine::ObjectHandle _content;

  static void describe(engine::ComponentTypeBuilder<ScorePanel_Controller>& type);
  void awake() override;

  void Activate();
  void Deactivate();
  void Update_Overall_Score();
};
