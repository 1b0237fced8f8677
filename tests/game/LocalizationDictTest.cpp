// The shipped texts file: every key in every language, nothing empty, nothing unknown.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "LocalizationFixture.h"
#include "engine/text/RtlText.h"
#include "zorvik/services/Keys.h"
#include "zorvik/services/Languages.h"

namespace localization_test {
namespace {

using DictTest = LocalizationFixture;

// Compares the shipped texts with the key and language enumerations, and checks that both
// enumerations convert to names and back. The dictionary tests load the real file through the
// fixture and walk its language-to-key-to-text maps. The enumeration tests need no manager and pin
// a few numbers, so a reordered or inserted entry shows up here.
TEST_F(DictTest, EveryKeyHasATextInEveryLanguage) {
  auto m = shippedManager();
  // An equal count, together with finding each expected name below, leaves no room for an extra
  // language.
  ASSERT_EQ(m->langsDictionary.size(), static_cast<std::size_t>(kLanguageCount));
  for (Languages language : allLanguages()) {
    const std::string name(languageName(language));
    auto lang = m->langsDictionary.find(name);
    ASSERT_NE(lang, m->langsDictionary.end()) << name;
    for (int k = 0; k < kKeyCount; ++k) {
      const std::string key(keyName(static_cast<Keys>(k)));
      auto text = lang->second.find(key);
      ASSERT_NE(text, lang->second.end()) << name << " has no " << key;
      EXPECT_FALSE(text->second.empty()) << name << " " << key;
    }
    // The reverse direction: a text whose key the enumeration does not know would pass the loop
    // above.
    for (const auto& [key, text] : lang->second)
      EXPECT_TRUE(keyFromName(key).has_value()) << name << " " << key;
  }
}

TEST_F(DictTest, OnlyArabicReadsRightToLeft) {
  auto m = shippedManager();
  for (const auto& [language, texts] : m->langsDictionary)
    for (const auto& [key, text] : texts)
      EXPECT_EQ(engine::text::RtlText::isRightToLeft(text), language == "Arabic") << language << " " << key;
}

TEST(KeysTest, NamesRoundTripInDeclaredOrder) {
  EXPECT_EQ(kKeyCount, 153);
  EXPECT_EQ(keyName(Keys::dKey_buttonTxt_ok), "dKey_buttonTxt_ok");
  EXPECT_EQ(keyName(Keys::dKey_msgTxt_skipIntro), "dKey_msgTxt_skipIntro");
  EXPECT_EQ(static_cast<int>(Keys::dKey_msgTxt_skipIntro), 145);
  EXPECT_EQ(keyName(Keys::dKey_mapTxt_chapterName_5), "dKey_mapTxt_chapterName_5");
  // The last key has number 152, one below the count, so a key added after it fails here.
  EXPECT_EQ(static_cast<int>(Keys::dKey_mapTxt_chapterName_5), kKeyCount - 1);
  std::set<std::string_view> seen;
  for (int k = 0; k < kKeyCount; ++k) {
    const auto key = static_cast<Keys>(k);
    EXPECT_EQ(keyFromName(keyName(key)), key);
    // insert reports false for a repeated name, which would make the way back from name to key
    // ambiguous.
    EXPECT_TRUE(seen.insert(keyName(key)).second) << keyName(key);
  }
  EXPECT_FALSE(keyFromName("dKey_nothing").has_value());
}

TEST(LanguagesTest, NamesRoundTripInDeclaredOrder) {
  EXPECT_EQ(languageName(Languages::Chinese), "Chinese");
  EXPECT_EQ(languageName(Languages::Italian), "Italian");
  EXPECT_EQ(static_cast<int>(Languages::Arabic), 4);
  for (Languages language : allLanguages()) EXPECT_EQ(languageFromName(languageName(language)), language);
  // Names match by exact case: "English" is known, "english" is not.
  EXPECT_FALSE(languageFromName("english").has_value());
}

}  // namespace
}  // namespace localization_test
