#include "zorvik/ui/UiTexts.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/services/LocalizationManagerClass.h"

namespace {

// The texts are read by the boot sequence; a scene shown before it (or without it, as in
// a headless run of the interface alone) keeps the words its file gave it.
LocalizationManagerClass* readyTexts() {
  Game_Manager* manager = Game_Manager::existing();
  if (!manager || !manager->LocalizationManager || manager->LocalizationManager->langsDictionary.empty())
    return nullptr;
  return manager->LocalizationManager.get();
}

}  // namespace

void UiTexts::localize(const engine::ComponentHandle<engine::ui::Text>& text, const std::string& key,
                       int fontSize) {
  engine::ui::Text* t = text.get();
  if (!t) return;
  if (LocalizationManagerClass* texts = readyTexts()) {
    t->text = texts->GetLocalizeText_V2(*t, key, fontSize);
    return;
  }
  t->fontSize = fontSize;
}

void UiTexts::fixed(const engine::ComponentHandle<engine::ui::Text>& text, const std::string& value,
                    int fontSize) {
  engine::ui::Text* t = text.get();
  if (!t) return;
  t->text = value;
  if (LocalizationManagerClass* texts = readyTexts()) {
    t->text = texts->GetFixedText(*t, fontSize);
    return;
  }
  t->fontSize = fontSize;
}

engine::ComponentHandle<engine::ui::Text> UiTexts::find(engine::SceneObject* from, const char* name) {
  engine::SceneObject* o = Game_Manager::getChildGameObject(from, name);
  if (!o) return {};
  auto* t = o->getComponent<engine::ui::Text>();
  if (!t) engine::log::error("UiTexts : \n\"{}\" has no Text", name);
  return engine::ComponentHandle<engine::ui::Text>(t);
}
