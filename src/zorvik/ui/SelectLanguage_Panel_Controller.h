#pragma once
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
class Text;
}

// Chooses the interface language: one button per language, named "<Language>Btn" below
// "Content" (for example "EnglishBtn"). Choosing stores the language and reloads the boot
// scene, so every panel starts again with its words in the new language.
class SelectLanguage_Panel_Controller : public Panel_Controller {
  ZK_COMPONENT(SelectLanguage_Panel_Controller)

 public:
  engine::ComponentHandle<engine::ui::Text> msgTxt;
  bool langSelected = false;

  static void describe(engine::ComponentTypeBuilder<SelectLanguage_Panel_Controller>& type);
  void awake() override;
  void start() override;

  void Activate();
  // Only while the panel is fully open; a name that is not one of the game's languages is
  // logged and ignored.
  void SetLanguage(const std::string& _language);
  void Close_Panel();

  // How many language buttons the panel found.
  int buttonCount() const { return _buttons; }

 private:
  int _buttons = 0;
};
