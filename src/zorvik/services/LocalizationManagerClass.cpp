#include "zorvik/services/LocalizationManagerClass.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/log/Log.h"
#include "engine/net/WebAddress.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequests.h"
#include "engine/storage/DataFile.h"
#include "engine/storage/SettingsStore.h"
#include "engine/text/RtlText.h"
#include "engine/ui/Text.h"
#include "zorvik/ui/DesignCanvas.h"

namespace {

using Dictionary = std::map<std::string, std::map<std::string, std::string>>;

const std::string kSeparator(35, '=');

std::string memberText(const nlohmann::json& entry, const char* member, const std::string& where) {
  auto it = entry.find(member);
  if (it == entry.end() || !it->is_string())
    throw LocalizationError(where + ": \"" + member + "\" is missing or not a text");
  return it->get<std::string>();
}

}  // namespace

LocalizationManagerClass::LocalizationManagerClass(engine::SettingsStore& settings,
                                                   std::string streamingAssetsPath)
    : LocalizationManagerClass(settings, std::move(streamingAssetsPath), Fonts{}) {}

LocalizationManagerClass::LocalizationManagerClass(engine::SettingsStore& settings,
                                                   std::string streamingAssetsPath, Fonts fonts)
    : _settings(settings), _streamingAssetsPath(std::move(streamingAssetsPath)), _fonts(fonts) {}

Dictionary LocalizationManagerClass::parseLangsDictionary(std::string_view text) {
  // Parsed, the texts take many times their size: a file far larger than the shipped one
  // is refused before parsing.
  const std::size_t limit = engine::data_file::maxBytes(engine::data_file::Kind::Texts);
  if (text.size() > limit)
    throw LocalizationError("the texts file is too large (" + std::to_string(text.size()) +
                            " bytes, at most " + std::to_string(limit) + ")");
  // The parser keeps only the last of two equal member names; a language given twice
  // would silently lose its first half, so it is caught while parsing.
  std::string duplicateLanguage;
  std::set<std::string> languages;
  auto noteLanguages = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    if (depth == 1 && event == nlohmann::json::parse_event_t::key && duplicateLanguage.empty()) {
      auto name = parsed.get<std::string>();
      if (!languages.insert(name).second) duplicateLanguage = name;
    }
    return true;
  };
  nlohmann::json json;
  try {
    json = nlohmann::json::parse(text, noteLanguages);
  } catch (const nlohmann::json::exception& e) {
    throw LocalizationError(e.what());
  }
  if (!duplicateLanguage.empty())
    throw LocalizationError("the language \"" + duplicateLanguage + "\" occurs twice");
  if (!json.is_object()) throw LocalizationError("the texts file is not a JSON object of languages");

  Dictionary dictionary;
  for (const auto& [language, entries] : json.items()) {
    if (!entries.is_array()) throw LocalizationError("language \"" + language + "\": not an array of texts");
    auto& texts = dictionary[language];
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const auto& entry = entries[i];
      const std::string where = "language \"" + language + "\", entry " + std::to_string(i);
      if (!entry.is_object()) throw LocalizationError(where + ": not an object");
      smallModelClass model{memberText(entry, "keyName", where), memberText(entry, "keyValue", where)};
      if (!texts.emplace(model.keyName, std::move(model.keyValue)).second)
        throw LocalizationError("language \"" + language + "\": the key \"" + model.keyName +
                                "\" occurs twice");
    }
  }
  return dictionary;
}

void LocalizationManagerClass::PrepareLangsDictionary() {
  // Through the web-request facility, so the streaming-assets folder may also be an
  // address (a packed build); waiting here is fine, as this runs once at boot.
  const std::string path = _streamingAssetsPath + kLangsDictFile;
  try {
    const std::string url = engine::web_address::scheme(path).empty()
                                ? engine::web_address::fromFilePath(std::filesystem::absolute(path).string())
                                : path;
    auto request = engine::WebRequests::fetchNow(engine::WebRequest::get(url));
    if (!request->succeeded()) throw LocalizationError("cannot read " + path + ": " + request->error());
    langsDictionary = parseLangsDictionary(request->text());
  } catch (const LocalizationError& e) {
    engine::log::error("{}\n{}", e.what(), kSeparator);
    throw;
  }
}

std::string LocalizationManagerClass::GetMasterLang() {
  masterLang = _settings.getString(kMasterLangKey, kDefaultLanguage);
  return masterLang;
}

void LocalizationManagerClass::SetMasterLanguage(const std::string& _language) {
  masterLang = _language;
  _settings.setString(kMasterLangKey, _language);
  // The write above flushes already; flushing again is how the outcome is learnt.
  if (!_settings.flush()) {
    engine::log::error(
        "LocalizationManagerClass : \nSetMasterLanguage: the settings store could not save \"{}\"",
        _language);
    throw LocalizationError("the settings store could not save the language " + _language);
  }
}

const std::string* LocalizationManagerClass::find(const std::string& keyName, std::string& why) {
  const std::string language = GetMasterLang();
  auto lang = langsDictionary.find(language);
  if (lang == langsDictionary.end()) {
    why = "no texts for the language \"" + language + "\"";
    return nullptr;
  }
  auto text = lang->second.find(keyName);
  if (text == lang->second.end()) {
    why = "no text for \"" + keyName + "\" in \"" + language + "\"";
    return nullptr;
  }
  return &text->second;
}

std::string LocalizationManagerClass::applyFontRules(engine::ui::Text& widget, const std::string& text,
                                                     int fontSize) const {
  if (masterLang == kDefaultLanguage) {
    widget.fontRole = _fonts.genaralFont;
    widget.bold = false;
  }
  if (!engine::text::RtlText::isRightToLeft(text)) return text;
  widget.fontRole = _fonts.arabicFont;
  widget.bold = true;
  // The size is given for the design's canvas; the widget's own canvas may be larger.
  widget.fontSize = DesignCanvas::fontSize(widget, fontSize + kRtlExtraFontSize);
  if (widget.bestFit) widget.bestFitMaxSize = widget.fontSize;
  return GetFixedString(text);
}

std::string LocalizationManagerClass::GetLocalizeText_V2(engine::ui::Text& _text, const std::string& _keyName,
                                                         int _fontSize) {
  // Our text widget has no geometry alignment to switch off: it always aligns by the
  // font's metrics.
  _text.fontRole = _fonts.openSansBoldFont;
  _text.bold = true;
  std::string why;
  const std::string* text = find(_keyName, why);
  if (!text) {
    engine::log::error("GetLocalizeText_V2 error: Dictionary is not ready. can not translate: ({})",
                       _keyName);
    return _keyName;
  }
  return applyFontRules(_text, *text, _fontSize);
}

std::string LocalizationManagerClass::GetKeyValue(const std::string& _keyName, bool _fixRTL) {
  std::string why;
  const std::string* text = find(_keyName, why);
  if (!text) throw LocalizationError("GetKeyValue: " + why);
  return _fixRTL ? GetFixedString(*text) : *text;
}

std::string LocalizationManagerClass::GetFixedString(const std::string& _string) const {
  using engine::text::RtlText;
  // A text already in display form (a widget fixed once before) would come out reversed
  // if it were shaped a second time.
  if (!RtlText::isRightToLeft(_string) || RtlText::isDisplayForm(_string)) return _string;
  return RtlText::toDisplayForm(_string);
}

std::string LocalizationManagerClass::GetFixedText(engine::ui::Text& _text, int _fontSize) {
  GetMasterLang();
  _text.fontRole = _fonts.openSansBoldFont;
  _text.bold = true;
  return applyFontRules(_text, _text.text, _fontSize);
}
