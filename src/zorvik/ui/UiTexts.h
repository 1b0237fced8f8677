#pragma once
#include <string>

#include "engine/object/Handle.h"

namespace engine::ui {
class Text;
}

// The one place the panels hand their texts to localization: fixed texts by key, and
// texts built at run time (right-to-left shaping and the language's font).
class UiTexts {
 public:
  // Puts the text of `key` in the player's language into the widget at `fontSize`.
  static void localize(const engine::ComponentHandle<engine::ui::Text>& text, const std::string& key,
                       int fontSize);
  // As localize, for a key the texts file may not have: without it the widget keeps the
  // words its scene gave it, prepared for the player's language.
  static void localizeOrKeep(const engine::ComponentHandle<engine::ui::Text>& text, const std::string& key,
                             int fontSize);
  // Sets `value` and prepares it for the player's language at `fontSize`.
  static void fixed(const engine::ComponentHandle<engine::ui::Text>& text, const std::string& value,
                    int fontSize);
  // The text of `key` in the player's language, in display form (right-to-left shaped when
  // `fixRtl`); the key itself (logged) when there is none. For texts built from parts.
  static std::string text(const std::string& key, bool fixRtl = false);
  // The Text on the named descendant of `from` (logged when missing).
  static engine::ComponentHandle<engine::ui::Text> find(engine::SceneObject* from, const char* name);
};
