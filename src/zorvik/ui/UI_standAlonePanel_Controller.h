#pragma once
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class UI_Panel_Animations_Controller;

// A panel shell that opens and closes with the standard animations but outside the
// active-dialog list, in its place among its siblings and without touching the clocks
// (the floating downloader's retry button sits in one).
class UI_standAlonePanel_Controller : public engine::Component {
  ZK_COMPONENT(UI_standAlonePanel_Controller)

 public:
  engine::ObjectHandle _content;
  engine::ComponentHandle<UI_Panel_Animations_Controller> animationsController;
  bool _isAnimation_Controller_Added = false;

  static void describe(engine::ComponentTypeBuilder<UI_standAlonePanel_Controller>& type);
  void awake() override;

  void Activate();
  void Close_Panel();
  bool isLoaded() const;
  bool isOpen() const;
};
