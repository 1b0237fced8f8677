#pragma once
// Turns text keys into the player's language and prepares text widgets for it: the font
// role, the style and, for right-to-left texts, the shaped display form at a larger size.
// All texts come from "langsDict.json" in the streaming-assets folder, read once at boot;
// the chosen language lives in the settings store and is read anew by every lookup.
#include <map>
#include <string>
#include <string_view>

#include "engine/text/FontRole.h"
#include "zorvik/services/Keys.h"
#include "zorvik/services/Languages.h"
#include "zorvik/services/LocalizationError.h"

namespace engine {
class SettingsStore;
namespace ui {
class Text;
}
}  // namespace engine

class LocalizationManagerClass {
 public:
  using Languages = ::Languages;
  using Keys = ::Keys;

  // One entry of a language's array in the texts file.
  struct smallModelClass {
    std::string keyName;
    std::string keyValue;
  };

  // The fonts the rules pick from (held by the manager; the text layer's roles by default).
  struct Fonts {
    engine::text::FontRole genaralFont = engine::text::FontRole::General;
    engine::text::FontRole openSansBoldFont = engine::text::FontRole::DefaultBold;
    engine::text::FontRole arabicFont = engine::text::FontRole::Arabic;
  };

  static constexpr const char* kLangsDictFile = "/langsDict.json";
  static constexpr const char* kMasterLangKey = "_masterLang";
  static constexpr const char* kDefaultLanguage = "English";
  // A right-to-left text is shown this much larger than the widget's base size.
  static constexpr int kRtlExtraFontSize = 5;

  // The store must outlive this manager (both belong to the running game).
  LocalizationManagerClass(engine::SettingsStore& settings, std::string streamingAssetsPath);
  LocalizationManagerClass(engine::SettingsStore& settings, std::string streamingAssetsPath, Fonts fonts);

  std::map<std::string, std::map<std::string, std::string>> langsDictionary;
  std::string masterLang;

  // Reads and parses the texts file, replacing the texts held. On failure logs the reason,
  // keeps the texts already loaded and throws LocalizationError (the boot stops there: the
  // shipped data is bad).
  void PrepareLangsDictionary();
  // Parses a texts file's content into a dictionary; throws LocalizationError naming the fault.
  static std::map<std::string, std::map<std::string, std::string>> parseLangsDictionary(
      std::string_view json);

  std::string GetMasterLang();
  // Throws LocalizationError (after logging) when the settings store cannot write.
  void SetMasterLanguage(const std::string& _language);
  void SetMasterLanguage(Languages _language) { SetMasterLanguage(std::string(languageName(_language))); }

  // Prepares the widget for the current language and returns the text to put into it; a
  // missing language or key is logged and the key name itself is returned.
  std::string GetLocalizeText_V2(engine::ui::Text& _text, const std::string& _keyName, int _fontSize);
  std::string GetLocalizeText_V2(engine::ui::Text& _text, Keys _key, int _fontSize) {
    return GetLocalizeText_V2(_text, std::string(keyName(_key)), _fontSize);
  }
  // The text for the current language; throws LocalizationError when the language or the
  // key is missing. With `_fixRTL` a right-to-left text comes back in display form.
  std::string GetKeyValue(const std::string& _keyName, bool _fixRTL);
  std::string GetKeyValue(Keys _key, bool _fixRTL) {
    return GetKeyValue(std::string(keyName(_key)), _fixRTL);
  }
  // Display form when right-to-left, else unchanged.
  std::string GetFixedString(const std::string& _string) const;
  // Applies the font rules to the widget's current text and returns it, shaped when
  // right-to-left (for texts built from several parts).
  std::string GetFixedText(engine::ui::Text& _text, int _fontSize);

 private:
  // Finds the text for the current language, or nullptr; `why` names what is missing.
  const std::string* find(const std::string& keyName, std::string& why);
  std::string applyFontRules(engine::ui::Text& widget, const std::string& text, int fontSize) const;

  engine::SettingsStore& _settings;
  std::string _streamingAssetsPath;
  Fonts _fonts;
};
