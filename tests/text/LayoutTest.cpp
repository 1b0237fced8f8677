/*
 * Lays out real text and checks the line counts, fit flags, glyph positions, quads and atlas
 * contents that come back. The Layout tests share one TextSystem through text(), so glyphs
 * rasterised by one test may already be in the atlas for the next, and these tests don't count
 * atlas glyphs. The Atlas tests do count glyphs and pages, so each builds its own system.
 * lineBoxes() turns placed glyphs into per-line extents and byte ranges, from which the tests
 * judge wrapping, alignment and reading order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "SampleSentences.h"
#include "TextFixture.h"
#include "engine/log/Log.h"
#include "engine/text/RtlText.h"
#include "engine/text/Utf8.h"

using namespace engine::text;

namespace {

// The defaults are inverted extremes, so the first glyph's values replace them whatever they are
// and no "is empty" flag is needed.
struct LineBox {
  float left = 1e9f;
  float right = -1e9f;
  uint32_t firstByte = UINT32_MAX;
  uint32_t lastByte = 0;
};

// Extent of each line from its glyphs' pens and advances.
std::map<uint32_t, LineBox> lineBoxes(const LaidOutText& out) {
  std::map<uint32_t, LineBox> lines;
  for (const PlacedGlyph& g : out.glyphs) {
    // operator[] creates the default box on a line's first glyph. A line without glyphs therefore
    // gets no entry, which is why blank lines are counted through lineCount instead.
    LineBox& box = lines[g.line];
    box.left = std::min(box.left, g.x);
    box.right = std::max(box.right, g.x + g.advance);
    // Taking the minimum and maximum rather than the first and last glyph keeps the byte range
    // right when glyphs are placed in a different order from the stored text.
    box.firstByte = std::min(box.firstByte, g.byteOffset);
    box.lastByte = std::max(box.lastByte, g.byteOffset);
  }
  return lines;
}

const std::string kEnglish = "Carry the egg from bowl to bowl without breaking it.";
const std::string kChinese = "把鸡蛋从一个碗送到另一个碗，小心别让它摔碎。";
const std::string kArabic = "انقل البيضة من وعاء إلى آخر، ولا تدعها تنكسر.";

}  // namespace

class Layout : public text_test::TextFixture {};

TEST_F(Layout, WrappingAndBestFitCases) {
  struct Case {
    const char* name;
    std::function<TextBlock()> make;
    // Zero means the exact count is not checked, for cases where it depends on font metrics.
    int lines;
    // Height is not the only thing that clears this flag: the unwrapped line that is too wide and
    // the word cut to fit the width both expect false.
    bool fits;
    std::function<void(const LaidOutText&)> check;
  };
  // Widths in the English cases are fractions of this measured one-line width, so they hold
  // whatever the font's metrics are.
  const float fullWidth = text().layout(block(kEnglish)).width;
  const std::vector<Case> cases = {
      {"one line when it fits", [&] { return block(kEnglish, fullWidth + 2, 100); }, 1, true, nullptr},
      {"wraps at spaces", [&] { return block(kEnglish, fullWidth * 0.6f, 200); }, 2, true,
       [&](const LaidOutText& out) {
         // every line starts at a word
         for (const auto& [line, box] : lineBoxes(out)) {
           // kEnglish is ASCII, so byte offsets are character offsets. The test for 0 comes first
           // because the first line has no preceding byte to read.
           EXPECT_TRUE(box.firstByte == 0 || kEnglish[box.firstByte - 1] == ' ') << "line " << line;
           EXPECT_LE(box.right - box.left, fullWidth * 0.6f + 0.5f);
         }
       }},
      {"no wrap keeps one line and overflows",
       [&] {
         TextBlock b = block(kEnglish, fullWidth * 0.5f, 100);
         b.wrap = false;
         return b;
       },
       1, false, nullptr},
      {"a word longer than the line is cut", [&] { return block("Supercalifragilistic", 60, 400); }, 0, false,
       [](const LaidOutText& out) { EXPECT_GE(out.lineCount, 3); }},
      {"newline starts a paragraph", [&] { return block("Level\nComplete", 500, 200); }, 2, true, nullptr},
      {"blank line counts", [&] { return block("a\n\nb", 500, 200); }, 3, true, nullptr},
      {"CJK wraps between characters, never before a comma", [&] { return block(kChinese, 24 * 5.5f, 400); },
       5, true,
       [&](const LaidOutText& out) {
         for (const auto& [line, box] : lineBoxes(out)) {
           // The width is 24 * 5.5 = 132 px, room for five full-width characters but not six (144
           // px). The 22 characters then fill five lines as 5 + 5 + 5 + 5 + 2. firstByte lies on a
           // character boundary, so the remainder can be compared with whole punctuation marks.
           const std::string_view rest = std::string_view(kChinese).substr(box.firstByte);
           EXPECT_FALSE(rest.starts_with("，") || rest.starts_with("。")) << "line " << line;
           EXPECT_LE(box.right - box.left, 24 * 5.5f + 0.5f);
         }
       }},
      {"too tall without best fit", [&] { return block(kEnglish, fullWidth * 0.3f, 40); }, 0, false, nullptr},
      {"best fit keeps the largest size that fits",
       [&] {
         TextBlock b = block("OK", 300, 200);
         // The block asks for the default 24 px, yet 40 is expected: best fit may enlarge the text
         // up to its maximum as well as shrink it.
         b.bestFit = {true, 10, 40};
         return b;
       },
       1, true, [](const LaidOutText& out) { EXPECT_EQ(out.sizePx, 40); }},
      {"best fit shrinks to the largest fitting size",
       [&] {
         TextBlock b = block(kEnglish, 200, 70);
         b.bestFit = {true, 8, 40};
         return b;
       },
       0, true,
       [&](const LaidOutText& out) {
         EXPECT_LT(out.sizePx, 40);
         EXPECT_LE(out.height, 70.5f);
         // Proves the chosen size is the largest one. If best fit picked 15, the same box at a
         // plain 16 must fail. The check above that the size is below 40 keeps size + 1 within the
         // allowed range.
         TextBlock bigger = block(kEnglish, 200, 70, out.sizePx + 1);
         EXPECT_FALSE(text().layout(bigger).fits) << "size " << out.sizePx + 1 << " should not fit";
       }},
      {"best fit stops at the minimum",
       [&] {
         TextBlock b = block(kEnglish + " " + kEnglish, 60, 12);
         // Two sentences can't fit 60 x 12 px even at 9, so the result is the minimum size
         // together with fits = false, not a still smaller size.
         b.bestFit = {true, 9, 30};
         return b;
       },
       0, false, [](const LaidOutText& out) { EXPECT_EQ(out.sizePx, 9); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LaidOutText out = text().layout(c.make());
    if (c.lines > 0) {
      EXPECT_EQ(out.lineCount, c.lines);
    }
    EXPECT_EQ(out.fits, c.fits);
    EXPECT_EQ(out.missingGlyphs, 0);
    if (c.check) c.check(out);
  }
}

TEST_F(Layout, AlignmentCases) {
  struct Case {
    const char* name;
    std::string text;
    HAlign h;
    VAlign v;
    char expectH;  // 'L', 'C' or 'R': which edge the lines hug
  };
  const std::vector<Case> cases = {
      {"left top", kEnglish, HAlign::Left, VAlign::Top, 'L'},
      {"centre middle", kEnglish, HAlign::Center, VAlign::Middle, 'C'},
      {"right bottom", kEnglish, HAlign::Right, VAlign::Bottom, 'R'},
      {"natural is left for English", kEnglish, HAlign::Natural, VAlign::Top, 'L'},
      {"natural is right for Arabic", kArabic, HAlign::Natural, VAlign::Top, 'R'},
      {"natural is right for a display form", RtlText::toDisplayForm(kArabic), HAlign::Natural, VAlign::Top,
       'R'},
      {"explicit left holds for Arabic", kArabic, HAlign::Left, VAlign::Top, 'L'},
  };
  // The origin must equal the 10, 20 that block() hard-codes, since only the width and height are
  // passed on. The expectations below are computed from this rect.
  const TextRect rect{10, 20, 260, 300};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextBlock b = block(c.text, rect.width, rect.height);
    b.hAlign = c.h;
    b.vAlign = c.v;
    const LaidOutText out = text().layout(b);
    // With a single line, the checks below could not show that each line is aligned on its own.
    ASSERT_GE(out.lineCount, 2);
    for (const auto& [line, box] : lineBoxes(out)) {
      SCOPED_TRACE(line);
      if (c.expectH == 'L') {
        EXPECT_NEAR(box.left, rect.x, 0.5f);
      }
      if (c.expectH == 'R') {
        EXPECT_NEAR(box.right, rect.x + rect.width, 0.5f);
      }
      if (c.expectH == 'C') {
        // Centred means equal gaps on both sides: a line from 30 to 250 in the rect 10 to 270
        // leaves 20 on each.
        EXPECT_NEAR(box.left - rect.x, rect.x + rect.width - box.right, 1.0f);
      }
    }
    // For a text 100 high in this rect the top is 20 for Top, 20 + 200 / 2 = 120 for Middle and 20
    // + 300 - 100 = 220 for Bottom.
    const float expectTop = c.v == VAlign::Top      ? rect.y
                            : c.v == VAlign::Middle ? rect.y + (rect.height - out.height) / 2
                                                    : rect.y + rect.height - out.height;
    EXPECT_NEAR(out.y, expectTop, 0.01f);
  }
}

TEST_F(Layout, LineSpacingScalesTheGapBetweenLines) {
  TextBlock b = block("one\ntwo", 300, 0);
  const LaidOutText single = text().layout(b);
  b.lineSpacing = 2.0f;
  const LaidOutText twice = text().layout(b);
  // The first glyph is on line one and the last on line two, so the difference of their baselines
  // is the line gap.
  const float gap1 = single.glyphs.back().baseline - single.glyphs.front().baseline;
  const float gap2 = twice.glyphs.back().baseline - twice.glyphs.front().baseline;
  EXPECT_NEAR(gap2, 2 * gap1, 0.01f);
  // Two lines have one gap between them, so doubling a gap of 30 adds 30 to the height, not 60:
  // spacing is not added after the last line.
  EXPECT_NEAR(twice.height - single.height, gap1, 0.01f);
}

TEST_F(Layout, RightToLeftParagraphsReadFromTheTopRight) {
  // Stored order: the first line holds the start of the sentence, drawn right to left.
  TextBlock logical = block(kArabic, 200, 0);
  logical.role = FontRole::Arabic;
  const auto logicalLines = lineBoxes(text().layout(logical));
  ASSERT_GE(logicalLines.size(), 2u);
  // Every byte on the top line comes before every byte on the next. The display form below must
  // give the opposite order.
  EXPECT_LT(logicalLines.at(0).lastByte, logicalLines.at(1).firstByte);

  // Display form: the start of the sentence is at the end of the stored text, so the top
  // line takes the stored text's tail.
  TextBlock display = logical;
  display.text = RtlText::toDisplayForm(kArabic);
  const LaidOutText out = text().layout(display);
  const auto lines = lineBoxes(out);
  // Must hold before the lines are compared, because at(1) throws if the display form took only
  // one line.
  ASSERT_EQ(lines.size(), logicalLines.size());
  EXPECT_GT(lines.at(0).firstByte, lines.at(1).lastByte);
  EXPECT_TRUE(out.rightToLeft);
}

TEST_F(Layout, DisplayFormsAreDrawnInStoredOrderWithoutFillers) {
  const std::string display = RtlText::toDisplayForm("\u0633\u0644\u0627\u0645 \u0648\u0644\u0627");
  TextBlock b = block(display + "\u200F\u200B", 0, 0);
  b.role = FontRole::Arabic;
  const LaidOutText out = text().layout(b);
  EXPECT_EQ(out.missingGlyphs, 0);
  const Utf8::Decoded decoded = Utf8::decode(b.text);
  size_t visible = 0;
  // Each lam-alef leaves one U+FEFF filler, and two more invisible marks were appended, so of the
  // 10 code points 6 should give a glyph. The space is counted as one of them.
  for (char32_t cp : decoded.codepoints) visible += (cp != 0xFEFF && cp != 0x200F && cp != 0x200B) ? 1 : 0;
  EXPECT_EQ(out.glyphs.size(), visible);
  for (size_t i = 1; i < out.glyphs.size(); ++i) {
    EXPECT_GT(out.glyphs[i].byteOffset, out.glyphs[i - 1].byteOffset);  // no second reordering
    EXPECT_GE(out.glyphs[i].x, out.glyphs[i - 1].x);
  }
  // The same words from stored order measure the same: presentation forms and shaped letters
  // come from the same font.
  TextBlock logical = block("\u0633\u0644\u0627\u0645 \u0648\u0644\u0627", 0, 0);
  logical.role = FontRole::Arabic;
  // Only nearly equal, since one text uses ready-made presentation forms and the other is shaped
  // from base letters.
  EXPECT_NEAR(text().layout(logical).width, out.width, out.width * 0.03f);
}

TEST_F(Layout, QuadsPointIntoTheAtlasAndTakeTheColour) {
  TextBlock b = block("Zorvik", 0, 0, 32);
  b.color = Rgba8{200, 10, 20, 255};
  const LaidOutText out = text().layout(b);
  ASSERT_EQ(out.batches.size(), 1u);
  EXPECT_EQ(out.batches[0].quads.size(), 6u);
  for (const GlyphQuad& q : out.batches[0].quads) {
    EXPECT_EQ(q.color, b.color);
    EXPECT_GT(q.x1, q.x0);
    EXPECT_GT(q.y1, q.y0);
    EXPECT_GE(q.u0, 0.0f);
    EXPECT_LE(q.u1, 1.0f);
    // The texture span in texels equals the quad's width in pixels, so glyphs are drawn unscaled.
    // On a 1024 px page, a 16 px wide quad would span 16 / 1024 in u.
    EXPECT_NEAR((q.u1 - q.u0) * text().atlas().pageSize(), q.x1 - q.x0, 0.01f);
    EXPECT_GE(q.y0, out.y - 1);
    EXPECT_LE(q.y1, out.y + out.height + 1);
  }
}

TEST(Atlas, SecondLayoutOfTheSameTextsAddsNoGlyphs) {
  TextSystem system;
  auto layoutAll = [&] {
    for (const auto& s : text_test::kSentences) {
      TextBlock b;
      b.text = std::string(s.sentence);
      b.rect = {0, 0, 300, 0};
      b.sizePx = 27;
      system.layout(b);
    }
  };
  layoutAll();
  const size_t glyphs = system.atlas().glyphCount();
  // Guards the comparison below: an atlas that stored little or nothing would also show no growth.
  ASSERT_GT(glyphs, 200u);
  ASSERT_GE(system.atlas().pageCount(), 1u);
  for (size_t i = 0; i < system.atlas().pageCount(); ++i) {
    EXPECT_TRUE(system.atlas().page(i).dirty);
    // Stands in for the upload, so any page dirty after the second pass was written to by that
    // pass.
    system.atlas().markClean(i);
  }
  layoutAll();
  EXPECT_EQ(system.atlas().glyphCount(), glyphs);
  for (size_t i = 0; i < system.atlas().pageCount(); ++i) EXPECT_FALSE(system.atlas().page(i).dirty);

  // A new size is new glyphs, and marks the page for upload again.
  TextBlock b;
  b.text = "Zorvik";
  b.sizePx = 31;
  system.layout(b);
  EXPECT_GT(system.atlas().glyphCount(), glyphs);
  // The last page is checked because the new glyphs may have opened another page.
  EXPECT_TRUE(system.atlas().page(system.atlas().pageCount() - 1).dirty);
}

TEST(Atlas, FullPagesAreReportedAndLaterGlyphsSkipped) {
  TextSystem system(64, 1);  // one tiny page
  // Keeps the expected report of a full atlas out of the test output. It is switched back on right
  // after the layout, before any expectation runs.
  engine::log::setStderrEnabled(false);
  TextBlock b;
  b.text = "The quick brown fox jumps over the lazy dog";
  b.sizePx = 40;
  const LaidOutText out = system.layout(b);
  engine::log::setStderrEnabled(true);
  size_t quads = 0;
  for (const QuadBatch& batch : out.batches) quads += batch.quads.size();
  EXPECT_GT(quads, 0u);
  // The sentence has 35 letters, so fewer quads than that means some were skipped, while the check
  // above shows that those placed before the page filled are still drawn.
  EXPECT_LT(quads, 35u);
  EXPECT_EQ(system.atlas().pageCount(), 1u);
  system.atlas().clear();
  EXPECT_EQ(system.atlas().glyphCount(), 0u);
}
