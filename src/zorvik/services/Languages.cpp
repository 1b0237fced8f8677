/*
 * Converts between a language and its name through one fixed table, and offers the whole set for
 * callers to walk.
 */
#include "zorvik/services/Languages.h"

namespace {

// Must keep the enumeration's order, because the value is the index: French is 12 and slot 12
// holds "French".
constexpr std::array<std::string_view, kLanguageCount> kNames = {
    "Chinese",  "Spanish", "English",    "Hindi",  "Arabic", "Portuguese", "Bengali", "Russian",
    "Japanese", "German",  "Vietnamese", "Korean", "French", "Turkish",    "Italian",
};

}  // namespace

const std::array<Languages, kLanguageCount>& allLanguages() {
  // Built on the first call, then shared by reference.
  static const std::array<Languages, kLanguageCount> all = [] {
    std::array<Languages, kLanguageCount> a{};
    for (int i = 0; i < kLanguageCount; ++i) a[i] = static_cast<Languages>(i);
    return a;
  }();
  return all;
}

std::string_view languageName(Languages language) {
  const auto i = static_cast<std::size_t>(language);
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<Languages> languageFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Languages>(i);
  return std::nullopt;
}
