#pragma once
// The diamonds balance on screen, part of the HUD in levels and on the world map: the
// balance as stored.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

namespace engine::ui {
class Text;
}

class DiamondsPanel_Controller : public engine::Component {
  ZK_COMPONENT(DiamondsPanel_Controller)

 public:
  engine::ObjectHandle _content;
  engine::ComponentHandle<engine::ui::Text> diamondsCountTxt;
  engine::ObjectHandle rewardLoadingCircle;

  static void describe(engine::ComponentTypeBuilder<DiamondsPanel_Controller>& type);
  void awake() override;
  void start() override;

  void UpdateScreens();
  void Hide();
  void UnHide();
};
