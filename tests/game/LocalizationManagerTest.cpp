// Lookups, widget font rules, the stored language and unreadable texts files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "LocalizationFixture.h"
#include "engine/text/RtlText.h"

namespace localization_test {
namespace {

using engine::text::FontRole;
using engine::text::RtlText;
using LocalizationTest = LocalizationFixture;

// Exercises the localization manager through text widgets, direct lookups, the settings store and
// damaged texts files. A manager reads langsDict.json into its dictionary, the chosen language
// selects the map to search, and the widget calls also set font and size. Widget lookups fall back
// to the key name when a text is missing, while direct lookups throw. Tests needing exact gaps
// write this small file, which holds one key in two languages; the others load the shipped texts.
const char* kSmallFile = R"({
  "English": [{"keyName": "dKey_buttonTxt_ok", "keyValue": "OK"}],
  "Arabic": [{"keyName": "dKey_buttonTxt_ok", "keyValue": "حسنًا"}]
})";

TEST_F(LocalizationTest, WithNoLanguageStoredLookupsUseEnglishAndThePlainFont) {
  auto m = shippedManager();
  EXPECT_EQ(m->GetMasterLang(), "English");
  EXPECT_EQ(m->masterLang, "English");
  auto& t = newText();
  EXPECT_EQ(m->GetLocalizeText_V2(t, "dKey_buttonTxt_ok", 23), "OK");
  EXPECT_EQ(t.fontRole, FontRole::General);
  EXPECT_FALSE(t.bold);
  EXPECT_EQ(t.fontSize, 20);  // left-to-right texts keep the widget's size
}

// Only English gets the plain font; German stands for the other left-to-right languages. The
// widget starts as BoldSans at size 20, so the role change is visible, and the requested size 23
// is ignored.
TEST_F(LocalizationTest, OtherLeftToRightLanguagesGetTheBoldDefaultFont) {
  auto m = shippedManager();
  m->SetMasterLanguage(Languages::German);
  auto& t = newText();
  EXPECT_EQ(m->GetLocalizeText_V2(t, Keys::dKey_buttonTxt_yes, 23), "Ja");
  EXPECT_EQ(t.fontRole, FontRole::DefaultBold);
  EXPECT_TRUE(t.bold);
  EXPECT_EQ(t.fontSize, 20);
}

TEST_F(LocalizationTest, ArabicTextIsShapedAtFiveMoreWithTheArabicFont) {
  auto m = shippedManager();
  m->SetMasterLanguage("Arabic");
  const std::string logical = m->langsDictionary.at("Arabic").at("dKey_msgTxt_loading");
  auto& t = newText();
  t.bestFit = true;
  const std::string shown = m->GetLocalizeText_V2(t, "dKey_msgTxt_loading", 27);
  EXPECT_EQ(shown, RtlText::toDisplayForm(logical));
  // Without this check the comparison above would also pass if shaping returned its input
  // unchanged.
  EXPECT_NE(shown, logical);
  // The size comes from the argument, not from the widget's 20: 27 + 5 = 32. The best-fit limit
  // has to follow it.
  EXPECT_EQ(t.fontSize, 32);
  EXPECT_EQ(t.bestFitMaxSize, 32);
  EXPECT_EQ(t.fontRole, FontRole::Arabic);
  EXPECT_TRUE(t.bold);
}

// All three causes end the same way: the widget call does not throw but returns the key name and
// logs one fixed message. The fallback uses the bold default font even when the language is
// English.
TEST_F(LocalizationTest, MissingTextShowsTheKeyNameAndLogsTheError) {
  struct Case {
    const char* name;
    const char* language;
    bool loadFile;
  } cases[] = {
      {"dictionary not read yet", "English", false},
      {"key missing in the language", "English", true},
      {"language missing", "French", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto m = managerWithFile(kSmallFile);
    if (c.loadFile) m->PrepareLangsDictionary();
    m->SetMasterLanguage(c.language);
    auto& t = newText();
    // The error is expected, so it is kept off stderr and captured instead. Both are put back
    // before the checks, so that later output is visible again.
    engine::log::setStderrEnabled(false);
    engine::log::startCapture();
    EXPECT_EQ(m->GetLocalizeText_V2(t, "dKey_msgTxt_loading", 35), "dKey_msgTxt_loading");
    auto entries = engine::log::stopCapture();
    engine::log::setStderrEnabled(true);
    EXPECT_TRUE(logged(
        entries,
        "GetLocalizeText_V2 error: Dictionary is not ready. can not translate: (dKey_msgTxt_loading)"));
    EXPECT_EQ(t.fontRole, FontRole::DefaultBold);
    EXPECT_TRUE(t.bold);
  }
}

// The flag selects the form of the result: false gives the logical text as stored, true the
// display form. For left-to-right text such as "OK" the display form is the same.
TEST_F(LocalizationTest, GetKeyValuePassesMissingTextsToTheCaller) {
  auto m = managerWithFile(kSmallFile);
  m->PrepareLangsDictionary();
  EXPECT_EQ(m->GetKeyValue("dKey_buttonTxt_ok", true), "OK");
  EXPECT_THROW(m->GetKeyValue("dKey_msgTxt_loading", false), LocalizationError);
  // Choosing a language that the loaded file lacks succeeds; only the lookup throws.
  m->SetMasterLanguage("Korean");
  EXPECT_THROW(m->GetKeyValue(Keys::dKey_buttonTxt_ok, false), LocalizationError);
  m->SetMasterLanguage("Arabic");
  const std::string logical = "حسنًا";
  EXPECT_EQ(m->GetKeyValue("dKey_buttonTxt_ok", false), logical);
  EXPECT_EQ(m->GetKeyValue("dKey_buttonTxt_ok", true), RtlText::toDisplayForm(logical));
}

// GetFixedText reads the widget's current text and sets its font and size, but returns the result,
// so the caller has to assign it.
TEST_F(LocalizationTest, FixedTextAppliesTheRulesToTheWidgetsOwnText) {
  auto m = shippedManager();
  m->SetMasterLanguage("Arabic");
  // The text is fetched in logical form because the number is appended first and the whole line is
  // shaped afterwards. Joining onto an already shaped text would give a different input to the
  // shaping.
  const std::string built = m->GetKeyValue("dKey_msgTxt_level", false) + " 7";
  auto& t = newText(built);
  t.text = m->GetFixedText(t, 30);
  EXPECT_EQ(t.text, RtlText::toDisplayForm(built));
  // The same rule as for looked-up texts: 30 + 5 = 35.
  EXPECT_EQ(t.fontSize, 35);
  EXPECT_EQ(t.fontRole, FontRole::Arabic);
  // Fixing a widget a second time leaves its display form as it is.
  EXPECT_EQ(m->GetFixedText(t, 30), t.text);
  EXPECT_EQ(m->GetFixedString(t.text), t.text);

  m->SetMasterLanguage("English");
  auto& plain = newText("Score : 40");
  EXPECT_EQ(m->GetFixedText(plain, 23), "Score : 40");
  EXPECT_EQ(plain.fontRole, FontRole::General);
  EXPECT_EQ(plain.fontSize, 20);
}

// The inner scope destroys the first manager and store before the file is opened again, so
// "French" can only come from the file on disk.
TEST_F(LocalizationTest, ChosenLanguagePersistsThroughTheSettingsStore) {
  const std::string file = scratch() + "/settings.json";
  {
    engine::SettingsStore store(file);
    LocalizationManagerClass m(store, shippedAssets());
    m.SetMasterLanguage(Languages::French);
    EXPECT_EQ(m.masterLang, "French");
  }
  engine::SettingsStore reopened(file);
  EXPECT_EQ(reopened.getString("_masterLang"), "French");
  LocalizationManagerClass m(reopened, shippedAssets());
  EXPECT_EQ(m.GetMasterLang(), "French");
}

// The store's parent folder does not exist, so the choice cannot be saved. The caller gets an
// exception and the log names the failing method. The fixture's destructor turns stderr back on.
TEST_F(LocalizationTest, SettingsStoreThatCannotWriteFailsTheChoiceLoudly) {
  engine::SettingsStore store(scratch() + "/no-such-folder/settings.json");
  LocalizationManagerClass m(store, shippedAssets());
  engine::log::setStderrEnabled(false);
  engine::log::startCapture();
  EXPECT_THROW(m.SetMasterLanguage("Turkish"), LocalizationError);
  auto entries = engine::log::stopCapture();
  EXPECT_TRUE(logged(entries, "SetMasterLanguage"));
}

TEST_F(LocalizationTest, UnreadableTextsFileIsLoggedAndThrownAndKeepsTheTexts) {
  // 5 << 20 is 5,242,880 characters, in otherwise well-formed JSON, so size is the only reason to
  // refuse it. The string must outlive the table, which keeps just its c_str pointer.
  const std::string huge =
      R"({"English": [{"keyName": "a", "keyValue": ")" + std::string(5 << 20, 'x') + "\"}]}";
  struct Case {
    const char* name;
    const char* json;  // nullptr: no file at all
    const char* reason;
  } cases[] = {
      {"missing file", nullptr, "cannot read"},
      {"not JSON", "{\"English\": [", "parse error"},
      {"not an object", "[1, 2]", "not a JSON object"},
      {"language not an array", R"({"English": {"keyName": "a"}})", "not an array"},
      {"entry without keyValue", R"({"English": [{"keyName": "a"}]})", "keyValue"},
      {"number as text", R"({"English": [{"keyName": "a", "keyValue": 3}]})", "keyValue"},
      {"key twice", R"({"English": [{"keyName": "a", "keyValue": "1"}, {"keyName": "a", "keyValue": "2"}]})",
       "occurs twice"},
      {"language twice", R"({"English": [{"keyName": "a", "keyValue": "1"}], "English": []})",
       "occurs twice"},
      {"far too large", huge.c_str(), "too large"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case first loads a good file and then damages or removes it, so the second read has
    // earlier texts to lose.
    auto m = managerWithFile(kSmallFile);
    m->PrepareLangsDictionary();
    if (c.json)
      std::ofstream(scratch() + "/langsDict.json", std::ios::binary) << c.json;
    else
      std::filesystem::remove(scratch() + "/langsDict.json");
    engine::log::setStderrEnabled(false);
    engine::log::startCapture();
    EXPECT_THROW(m->PrepareLangsDictionary(), LocalizationError);
    auto entries = engine::log::stopCapture();
    engine::log::setStderrEnabled(true);
    ASSERT_FALSE(entries.empty());
    // The reason is looked for in the last entry, so anything logged before it does not matter.
    const std::string& last = entries.back().message;
    EXPECT_NE(last.find(c.reason), std::string::npos) << last;
    // The logged error also carries a line of 35 equals signs after the reason.
    EXPECT_NE(last.find("\n" + std::string(35, '=')), std::string::npos) << last;
    EXPECT_EQ(m->GetKeyValue("dKey_buttonTxt_ok", false), "OK");  // the good texts stay
  }
}

}  // namespace
}  // namespace localization_test
