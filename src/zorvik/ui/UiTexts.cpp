/*
 * Fills Text widgets with localized or ready-made words, and looks up strings by key and widgets
 * by name. The text methods ask readyTexts first; while it gives null, localize and fixed still
 * set the font size, localizeOrKeep changes nothing, and text returns the key. The widget setters
 * ignore an empty handle, so the result of find can be passed on unchecked.
 */
#include "zorvik/ui/UiTexts.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/services/LocalizationError.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/ui/DesignCanvas.h"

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
  // Only the size is applied here; the widget keeps its present words.
  t->fontSize = DesignCanvas::fontSize(*t, fontSize);
}

void UiTexts::localizeOrKeep(const engine::ComponentHandle<engine::ui::Text>& text, const std::string& key,
                             int fontSize) {
  engine::ui::Text* t = text.get();
  if (!t) return;
  LocalizationManagerClass* texts = readyTexts();
  if (!texts) return;
  try {
    // The result is dropped: the call only tests whether the key exists, with a LocalizationError
    // leading to the fallback.
    texts->GetKeyValue(key, false);
  } catch (const LocalizationError&) {
    engine::log::info("UiTexts : \nthe texts file has no {}; \"{}\" stays", key, t->text);
    t->text = texts->GetFixedText(*t, fontSize);
    return;
  }
  t->text = texts->GetLocalizeText_V2(*t, key, fontSize);
}

void UiTexts::fixed(const engine::ComponentHandle<engine::ui::Text>& text, const std::string& value,
                    int fontSize) {
  engine::ui::Text* t = text.get();
  if (!t) return;
  // Assigned before GetFixedText, which receives the widget and not the value.
  t->text = value;
  if (LocalizationManagerClass* texts = readyTexts()) {
    t->text = texts->GetFixedText(*t, fontSize);
    return;
  }
  t->fontSize = DesignCanvas::fontSize(*t, fontSize);
}

std::string UiTexts::text(const std::string& key, bool fixRtl) {
  if (LocalizationManagerClass* texts = readyTexts()) {
    try {
      return texts->GetKeyValue(key, fixRtl);
    } catch (const LocalizationError& e) {
      engine::log::error("UiTexts : \n{}", e.what());
    }
  }
  // Reached both when the texts are not ready and when the lookup threw.
  return key;
}

engine::ComponentHandle<engine::ui::Text> UiTexts::find(engine::SceneObject* from, const char* name) {
  engine::SceneObject* o = Game_Manager::getChildGameObject(from, name);
  if (!o) return {};
  auto* t = o->getComponent<engine::ui::Text>();
  // The object exists but lacks the component, so the returned handle is built from null.
  if (!t) engine::log::error("UiTexts : \n\"{}\" has no Text", name);
  return engine::ComponentHandle<engine::ui::Text>(t);
}
