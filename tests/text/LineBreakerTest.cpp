// Line breaking on paragraphs where every code point is one cluster one em wide, so each
// case reads as "how many characters fit on a line".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/text/LineBreaker.h"
#include "engine/text/Utf8.h"

using namespace engine::text;

namespace {

// Builds the paragraph by hand instead of shaping it, so no font is involved and widths are plain
// character counts.
ShapedParagraph monospaced(std::u32string text, bool visualRightToLeft = false) {
  ShapedParagraph p;
  p.clusterAdvance.assign(text.size(), 1.0f);
  // A 1 at each position marks that code point as the start of its own cluster. Both arrays are
  // sized before the move below, which leaves the parameter's size unspecified.
  p.clusterStart.assign(text.size(), 1);
  p.text = std::move(text);
  p.visual = p.rightToLeft = visualRightToLeft;
  return p;
}

// The stored text of each line, in reading order.
std::vector<std::string> lineTexts(const ShapedParagraph& p, const LineBreaker::Result& r) {
  std::vector<std::string> out;
  // Lines are half-open ranges [start, end) into the stored text, so a display-form line is still
  // read left to right here.
  for (const LineBreaker::Line& line : r.lines)
    out.push_back(Utf8::encode(std::u32string_view(p.text).substr(line.start, line.end - line.start)));
  return out;
}

}  // namespace

TEST(LineBreaker, BreaksWhereTheUnicodeRulesAllow) {
  struct Case {
    const char* name;
    std::u32string text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
    // True when a line had to end where no break is allowed. "12.5%" is five wide in a width of
    // four, so it is cut before the percent sign and the flag is set.
    bool brokeWord;
    bool rightToLeftDisplayForm = false;  // stored in display order
  };
  const Case cases[] = {
      {"after a hyphen inside a word", U"well-known words", 7, true, {"well-", "known", "words"}, false},
      {"between Hangul syllables", U"가나다라", 2, true, {"가나", "다라"}, false},
      {"after a slash", U"and/or", 4, true, {"and/", "or"}, false},
      {"around an em dash", U"wait\u2014then", 5, true, {"wait\u2014", "then"}, false},
      {"between ideographs, never before a comma", U"把鸡蛋，小心", 3, true, {"把鸡", "蛋，小", "心"}, false},
      {"never at a no-break space", U"10\u00A0km", 3, true, {"10\u00A0", "km"}, true},
      {"never inside a number", U"x 12.5% y", 4, true, {"x", "12.5", "% y"}, true},
      {"a line separator always ends the line", U"ab\u2028cd", 100, true, {"ab\u2028", "cd"}, false},
      {"even without wrapping", U"ab\u2028cd ef", 1, false, {"ab\u2028", "cd ef"}, false},
      {"display forms break from their right end", U"cba ed", 3, true, {"ed", "cba"}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ShapedParagraph p = monospaced(c.text, c.rightToLeftDisplayForm);
    const LineBreaker::Result r = LineBreaker::breakLines(p, c.width, c.wrap);
    // The expected texts also fix what a line keeps: the space at a break is left out ("known",
    // "words"), while a line separator stays at the end of its line.
    EXPECT_EQ(lineTexts(p, r), c.lines);
    EXPECT_EQ(r.brokeWord, c.brokeWord);
  }
}
