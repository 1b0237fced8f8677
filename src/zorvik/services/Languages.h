#pragma once
// The interface languages the game offers. The texts file is keyed by these names, and the
// settings store keeps the chosen one by name ("_masterLang").
#include <array>
#include <optional>
#include <string_view>

enum class Languages {
  Chinese,
  Spanish,
  English,
  Hindi,
  Arabic,
  Portuguese,
  Bengali,
  Russian,
  Japanese,
  German,
  Vietnamese,
  Korean,
  French,
  Turkish,
  Italian,
};

inline constexpr int kLanguageCount = 15;

// Every language in declared order.
const std::array<Languages, kLanguageCount>& allLanguages();
std::string_view languageName(Languages language);
// nullopt for a name that is not one of ours (names are case-sensitive, as in the file).
std::optional<Languages> languageFromName(std::string_view name);
