/*
 * Lays out sample sentences in many languages and checks that each character finds a real glyph in
 * the expected font family. It also covers bold that has to be synthesised and a character no font
 * can show. Blocks are built the way the game builds them, so font role, size and text form match
 * real use.
 */
#include <gtest/gtest.h>

#include "SampleSentences.h"
#include "TextFixture.h"
#include "engine/log/Log.h"
#include "engine/text/RtlText.h"

using namespace engine::text;
using text_test::kSentences;

namespace {

// The game's choice of font for a language (English plain, right-to-left texts in the
// Arabic font and display form, everything else in the bold default).
TextBlock gameBlock(std::string_view language, std::string_view sentence) {
  TextBlock b;
  b.text = std::string(sentence);
  b.rect = {0, 0, 400, 0};
  b.sizePx = 27;
  b.role = FontRole::DefaultBold;
  b.bold = true;
  if (language == "English") {
    b.role = FontRole::General;
    b.bold = false;
  } else if (RtlText::isRightToLeft(b.text)) {
    // Direction is tested on the stored text, before the conversion below replaces it; the size
    // goes from 27 to 32.
    b.role = FontRole::Arabic;
    b.sizePx += 5;
    b.text = RtlText::toDisplayForm(b.text);
  }
  return b;
}

}  // namespace

class Fallback : public text_test::TextFixture {};

TEST_F(Fallback, EverySentenceGetsRealGlyphsFromTheExpectedFamily) {
  for (const auto& s : kSentences) {
    SCOPED_TRACE(std::string(s.language));
    for (bool displayForm : {true, false}) {
      TextBlock b = gameBlock(s.language, s.sentence);
      // Right-to-left sentences must work in stored order too; for the others both passes lay out
      // the same text.
      if (!displayForm) b.text = std::string(s.sentence);
      const LaidOutText out = text().layout(b);
      EXPECT_EQ(out.missingGlyphs, 0);
      ASSERT_FALSE(out.glyphs.empty());
      for (const PlacedGlyph& g : out.glyphs) EXPECT_NE(g.glyphId, 0u) << "at byte " << g.byteOffset;
      EXPECT_FALSE(out.batches.empty());
    }
    // The first letter in stored order comes from the family the script needs.
    const LaidOutText logical = text().layout([&] {
      TextBlock b = gameBlock(s.language, s.sentence);
      b.text = std::string(s.sentence);
      return b;
    }());
    const PlacedGlyph* first = nullptr;
    for (const PlacedGlyph& g : logical.glyphs) {
      // Glyphs need not be listed in stored order, so the first letter is found by its byte
      // offset, not by its index.
      if (g.byteOffset == 0) first = &g;
    }
    ASSERT_NE(first, nullptr);
    const FontFace* face = text().fonts().face(first->font);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->family(), s.family);
  }
}

TEST_F(Fallback, BoldWithoutABoldCutIsSynthesised) {
  // The fallback face for this character has no bold cut, so the request must show up as the
  // embolden flag, and vanish again without it.
  TextBlock b = block("碗");
  b.role = FontRole::DefaultBold;
  b.bold = true;
  const LaidOutText bold = text().layout(b);
  ASSERT_EQ(bold.glyphs.size(), 1u);
  EXPECT_TRUE(bold.glyphs[0].font.embolden);
  b.bold = false;
  EXPECT_FALSE(text().layout(b).glyphs[0].font.embolden);
}

TEST_F(Fallback, ACharacterNoFontHasIsCountedNotBoxed) {
  engine::log::setStderrEnabled(false);
  engine::log::startCapture();
  const LaidOutText out = text().layout(block("a\U0010FFFDb"));  // private use, in no font
  const auto logged = engine::log::stopCapture();
  engine::log::setStderrEnabled(true);
  EXPECT_EQ(out.missingGlyphs, 1);
  size_t quads = 0;
  for (const QuadBatch& batch : out.batches) quads += batch.quads.size();
  // Only `a` and `b` may produce quads; a third would be a placeholder box for the missing
  // character.
  EXPECT_EQ(quads, 2u);
  bool warned = false;
  for (const auto& e : logged) warned = warned || e.message.find("U+10FFFD") != std::string::npos;
  EXPECT_TRUE(warned);
}
