#pragma once
// The small bar of icons beside the balance, with the badge that says a free-diamonds video
// is ready.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class IconsPanel_Controller : public engine::Component {
  ZK_COMPONENT(IconsPanel_Controller)

 public:
  engine::ObjectHandle _content;
  engine::ObjectHandle iconsPanel_freeDiamondsNotif;

  static void describe(engine::ComponentTypeBuilder<IconsPanel_Controller>& type);
  void awake() override;

  void Hide();
  void UnHide();
  void Store_Action();
};
