/*
 * Checks the conversion of stored right-to-left text into display form, meaning presentation
 * letters in left-to-right drawing order, and the detection of direction and of text already
 * converted. Strings go through Utf8 both ways so that results are compared as code points. A
 * hand-made table and FriBidi's one-call conversion serve as two separate references. Other tests
 * cover line ends, text that must pass through unchanged and malformed input.
 */
#include "engine/text/RtlText.h"

#include <fribidi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/text/Utf8.h"

using engine::text::RtlText;
using engine::text::Utf8;

namespace {

// FriBidi's own one-call conversion of one line with a right-to-left base, as reference.
std::u32string fribidiReference(const std::u32string& logical) {
  std::vector<FriBidiChar> in(logical.begin(), logical.end());
  // One element longer than the input; the spare is left out of the returned string.
  std::vector<FriBidiChar> out(in.size() + 1);
  // Passed by address because FriBidi also writes the resolved direction back to it.
  FriBidiParType base = FRIBIDI_PAR_RTL;
  EXPECT_NE(fribidi_log2vis(in.data(), static_cast<FriBidiStrIndex>(in.size()), &base, out.data(), nullptr,
                            nullptr, nullptr),
            0);
  // The length stays that of the input because a ligature leaves a filler behind instead of
  // shortening the text.
  return std::u32string(out.begin(), out.begin() + static_cast<ptrdiff_t>(in.size()));
}

struct DisplayCase {
  const char* name;
  std::u32string logical;
  std::u32string display;  // presentation forms, left to right as stored
};

// Expected forms worked out from the joining rules: a letter takes its initial, medial,
// final or isolated form from its neighbours; lam + alef becomes one ligature stored where
// the alef was, and FriBidi leaves the filler U+FEFF in the lam's place.
const std::vector<DisplayCase> kDisplayCases = {
    {"lam-alef alone", U"\u0644\u0627", U"\uFEFB\uFEFF"},
    {"salam: lam-alef final after seen", U"\u0633\u0644\u0627\u0645", U"\uFEE1\uFEFC\uFEFF\uFEB3"},
    {"marhaba", U"\u0645\u0631\u062D\u0628\u0627", U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
    {"digits stay left to right", U"\u0627\u0644\u0645\u0633\u062A\u0648\u0649 12",
     U"12 \uFEEF\uFEEE\uFE98\uFEB4\uFEE4\uFEDF\uFE8D"},
    {"latin word keeps its order", U"Zorvik \u0644\u0639\u0628\u0629", U"\uFE94\uFE92\uFECC\uFEDF Zorvik"},
};

}  // namespace

TEST(RtlText, DisplayFormsMatchTheTableAndFriBidi) {
  for (const DisplayCase& c : kDisplayCases) {
    SCOPED_TRACE(c.name);
    const std::string display = RtlText::toDisplayForm(Utf8::encode(c.logical));
    EXPECT_EQ(Utf8::decode(display).codepoints, c.display);
    // Ties the table itself to FriBidi. If only the check above fails, the conversion is at fault
    // rather than the expected value.
    EXPECT_EQ(c.display, fribidiReference(c.logical));
    EXPECT_TRUE(RtlText::isDisplayForm(display));
  }
}

TEST(RtlText, EachLineIsItsOwnParagraph) {
  // The lines are reordered separately and \r\n stays between them. Treated as one paragraph, the
  // second word would end up before the first.
  const std::string display = RtlText::toDisplayForm("\u0644\u0627\r\n\u0645\u0631\u062D\u0628\u0627");
  EXPECT_EQ(Utf8::decode(display).codepoints, U"\uFEFB\uFEFF\r\n\uFE8E\uFE92\uFEA3\uFEAE\uFEE3");
}

TEST(RtlText, DecidesDirectionByStrongLetters) {
  struct Case {
    const char* text;
    bool rtl;
  };
  // Digits, punctuation and the empty string count as left to right. The "Level 5" row expects
  // true although its first letter is Latin, so the first strong letter alone does not decide.
  const Case cases[] = {
      {"Carry the egg", false},
      {"", false},
      {"12:30 - 100%", false},
      {"Привет, 世界", false},
      {"\u0645\u0631\u062D\u0628\u0627", true},
      {"Level 5 \u0627\u0644\u0645\u0633\u062A\u0648\u0649", true},
      {"\u05E9\u05DC\u05D5\u05DD", true},  // Hebrew
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RtlText::isRightToLeft(c.text), c.rtl);
  }
}

TEST(RtlText, LeftToRightTextIsReturnedUnchanged) {
  for (const char* text : {"Carry the egg from bowl to bowl.", "Level 12 (3)", "卵を割らないように", ""}) {
    EXPECT_EQ(RtlText::toDisplayForm(text), text);
    EXPECT_FALSE(RtlText::isDisplayForm(text));
  }
}

TEST(RtlText, MalformedBytesBecomeReplacementCharacters) {
  // The byte 0xFF can't occur in valid UTF-8.
  const std::string bad = std::string("\u0644\u0627") + "\xFF";
  engine::log::setStderrEnabled(false);
  engine::log::startCapture();
  const std::u32string display = Utf8::decode(RtlText::toDisplayForm(bad)).codepoints;
  const auto logged = engine::log::stopCapture();
  // Restored before the ASSERT below, which returns from the test on failure and would otherwise
  // leave stderr off for later tests.
  engine::log::setStderrEnabled(true);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].level, engine::log::Level::Warn);
  // The bad byte was last in the stored text, so its replacement character comes first, at the
  // left end of the display form.
  EXPECT_EQ(display, U"\uFFFD\uFEFB\uFEFF");
}
