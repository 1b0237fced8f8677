// The rules a typed name passes before it becomes the player's name: lengths in code
// points, trimming, the empty and too-short answers, what is dropped, and the test ids.
#include <gtest/gtest.h>

#include <string>

#include "zorvik/data/PlayerNameRules.h"

namespace {

using V = PlayerNameRules::Verdict;

TEST(PlayerNameRulesTest, TypedNamesAreJudgedInCodePointsAndStoredTrimmed) {
  // A refused input stores no name. The minimum of four is measured before trimming, so "  ab  "
  // passes with six code points and is stored as the two letters "ab", while three spaces are too
  // short and four are empty. The maximum cuts instead of refusing: three runs of seven letters
  // plus "xyz" make 24 code points, of which 7 + 7 + 6 = 20 remain.
  struct Case {
    const char* what;
    std::string input;
    V verdict;
    std::string stored;
  } const cases[] = {
      {"nothing typed", "", V::Empty, ""},
      {"three letters", "abc", V::TooShort, ""},
      {"four letters", "abcd", V::Accepted, "abcd"},
      {"two letters padded to six", "  ab  ", V::Accepted, "ab"},
      {"four spaces (nothing once trimmed)", "    ", V::Empty, ""},
      {"twenty spaces", std::string(20, ' '), V::Empty, ""},
      {"tabs and an ideographic space", "\t\xE3\x80\x80\t \t", V::Empty, ""},
      {"three spaces", "   ", V::TooShort, ""},
      {"letters of three scripts", "Zoë Ünal 李", V::Accepted, "Zoë Ünal 李"},
      {"three ideographs are three letters, not nine bytes", "李小龍", V::TooShort, ""},
      {"four ideographs", "李小龍王", V::Accepted, "李小龍王"},
      {"an Arabic name", "ليلى حسن", V::Accepted, "ليلى حسن"},
      {"trimmed by the ideographic space", "\xE3\x80\x80Zoë Ü\xE3\x80\x80", V::Accepted, "Zoë Ü"},
      {"control characters are no part of a name", "ab\x01\x1b[2Jcd\x7f", V::Accepted, "ab[2Jcd"},
      {"malformed bytes are dropped",
       "\xff\xfe"
       "abcd\xc3",
       V::Accepted, "abcd"},
      {"a format directive stays text", "{}%s%n", V::Accepted, "{}%s%n"},
      {"cut to twenty code points", "ÄÖÜäöüßÄÖÜäöüßÄÖÜäöüßxyz", V::Accepted, "ÄÖÜäöüßÄÖÜäöüßÄÖÜäöü"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cap is checked again on every result through codePoints, because a byte count would be
    // wrong for names such as "李小龍王", whose four letters take twelve bytes.
    const PlayerNameRules::Result r = PlayerNameRules::check(c.input);
    EXPECT_EQ(r.verdict, c.verdict);
    EXPECT_EQ(r.name, c.stored);
    EXPECT_LE(PlayerNameRules::codePoints(r.name), PlayerNameRules::kMaxCodePoints);
  }
  // Each refusal has its own text key, so the player can be told whether the name is missing or
  // short.
  EXPECT_STREQ(PlayerNameRules::check("    ").errorKey(), "dKey_msgTxt_pleaseEnterYourName");
  EXPECT_STREQ(PlayerNameRules::check("ab").errorKey(), "dKey_msgTxt_nameIsTooShort");
}

TEST(PlayerNameRulesTest, OnlyAnEnabledTestIdMatchesIgnoringCase) {
  // The whole id has to match: "qatester" lacks the final 7 of "QaTester7" and fails. The entry
  // with an empty id is enabled on purpose, so that only the rule against empty ids can refuse it.
  const std::vector<testingPlayerClass> testers = {{"QaTester7", true}, {"oldTester", false}, {"", true}};
  EXPECT_TRUE(PlayerNameRules::isTestingPlayer(testers, "qatester7"));
  EXPECT_TRUE(PlayerNameRules::isTestingPlayer(testers, "QATESTER7"));
  EXPECT_FALSE(PlayerNameRules::isTestingPlayer(testers, "qatester"));
  EXPECT_FALSE(PlayerNameRules::isTestingPlayer(testers, "oldtester")) << "a disabled id grants nothing";
  EXPECT_FALSE(PlayerNameRules::isTestingPlayer(testers, "")) << "an empty id matches no name";
  EXPECT_FALSE(PlayerNameRules::isTestingPlayer({}, "QaTester7"));
}

}  // namespace
