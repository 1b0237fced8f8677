/*
 * Turns a text block into positioned glyphs and atlas quads grouped by page. The text is split at
 * newlines, each paragraph is shaped in em through a cache, a pixel size is picked by measuring,
 * and the measurement at that size drives placement line by line. Pointers to cached paragraphs
 * are held from the split until the last line is emitted, so the cache must not be cleared in
 * between.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/text/CharClass.h"
#include "engine/text/Utf8.h"

namespace engine::text {

namespace {

// Upper bound in pixels for fixed and best-fit sizes alike. The lower bound is 1, which keeps the
// division by the size in measure defined.
constexpr int kMaxSize = 1024;

// The second range stops at U+FEFC, so a byte order mark (U+FEFF) does not count as a display
// form.
bool isPresentationForm(char32_t cp) {
  return (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFC);
}

// Bidi reordering of one line's run pieces (rule L2): from the highest level down to the
// lowest odd one, every stretch at that level or above is reversed.
struct Piece {
  const ShapedRun* run;
  uint32_t start;
  uint32_t end;
};

// Only whole pieces move, because the glyphs inside a run are already in visual order. Pieces A,
// B, C at levels 1, 2, 2 become A, C, B at level 2 and then B, C, A at level 1, so the two level-2
// pieces keep their order. Without an odd level, lowestOdd stays 255 and the loop does not run.
void reorder(std::vector<Piece>& pieces) {
  uint8_t highest = 0;
  uint8_t lowestOdd = 255;
  for (const Piece& p : pieces) {
    highest = std::max(highest, p.run->level);
    if (p.run->level & 1) lowestOdd = std::min(lowestOdd, p.run->level);
  }
  for (int level = highest; level >= lowestOdd && level > 0; --level) {
    size_t i = 0;
    while (i < pieces.size()) {
      if (pieces[i].run->level < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < pieces.size() && pieces[j].run->level >= level) ++j;
      std::reverse(pieces.begin() + static_cast<ptrdiff_t>(i), pieces.begin() + static_cast<ptrdiff_t>(j));
      i = j;
    }
  }
}

}  // namespace

TextLayout::TextLayout(FontLibrary& fonts, GlyphAtlas& atlas, size_t cacheLimit)
    : _fonts(fonts), _atlas(atlas), _cacheLimit(std::max<size_t>(cacheLimit, 16)) {}

// Returns the cached paragraph or shapes it now. The key is three single bytes for role, weight
// and direction followed by the raw text, so the prefix cannot run into the text. It holds the
// direction as requested, before Auto is resolved, so the same text asked for as Auto and as
// Visual takes two entries.
const ShapedParagraph& TextLayout::shaped(std::string_view utf8, TextDirection direction, FontRole role,
                                          bool bold) {
  std::string key;
  key.reserve(utf8.size() + 3);
  key.push_back(static_cast<char>(role));
  key.push_back(static_cast<char>(bold));
  key.push_back(static_cast<char>(direction));
  key.append(utf8);
  if (auto it = _cache.find(key); it != _cache.end()) return it->second;

  const Utf8::Decoded decoded = Utf8::decode(utf8);
  if (!decoded.valid) log::warn("TextLayout: malformed UTF-8 replaced by U+FFFD in \"{}\"", utf8);
  // A single presentation form is enough to switch the whole paragraph to display order.
  if (direction == TextDirection::Auto &&
      std::any_of(decoded.codepoints.begin(), decoded.codepoints.end(), isPresentationForm)) {
    direction = TextDirection::Visual;
  }
  std::u32string text;
  std::vector<uint32_t> offsets;
  text.reserve(decoded.codepoints.size());
  offsets.reserve(decoded.codepoints.size());
  for (size_t i = 0; i < decoded.codepoints.size(); ++i) {
    char32_t cp = decoded.codepoints[i];
    if (cp == U'\t') cp = U' ';
    if (cp < 0x20 || cp == 0x7F) continue;  // carriage returns and other controls draw nothing
    // A display form is already shaped: its fillers and bidi marks only take up room.
    if (direction == TextDirection::Visual && CharClass::isInvisibleFormat(cp)) continue;
    text.push_back(cp);
    // Offsets are those of the input, so dropped characters leave gaps: "a\rb" keeps a at 0 and b
    // at 2.
    offsets.push_back(decoded.byteOffsets[i]);
  }
  ShapedParagraph p = _shaper.shape(_fonts, std::move(text), std::move(offsets), direction, role, bold);
  // References to elements of an unordered_map survive later insertions and rehashing, so
  // paragraphs returned earlier in the same layout stay valid.
  return _cache.emplace(std::move(key), std::move(p)).first->second;
}

// Splits at newlines and keeps empty parts: "a\n" gives "a" at byte 0 and an empty paragraph at
// byte 2, and an empty text gives one empty paragraph. The limit is checked only here, so one
// layout with many new paragraphs can take the cache past it.
std::vector<TextLayout::Paragraph> TextLayout::paragraphs(const TextBlock& block) {
  // Cached entries are only referenced during one layout, so trimming here is safe.
  if (_cache.size() >= _cacheLimit) _cache.clear();
  std::vector<Paragraph> out;
  const std::string_view text = block.text;
  size_t start = 0;
  while (true) {
    const size_t end = text.find('\n', start);
    const std::string_view part =
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    out.push_back(
        Paragraph{&shaped(part, block.direction, block.role, block.bold), static_cast<uint32_t>(start)});
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return out;
}

TextLayout::Measure TextLayout::measure(const std::vector<Paragraph>& paras, const TextBlock& block,
                                        const Metrics& m, int size) const {
  Measure out;
  const bool wrap = block.wrap && block.rect.width > 0;
  // The breaker works in em, so the width is converted rather than the glyphs: 300 px at size 24
  // is 12.5 em.
  const float maxWidthEm = wrap ? block.rect.width / static_cast<float>(size) : 0.0f;
  for (const Paragraph& para : paras) {
    LineBreaker::Result r = LineBreaker::breakLines(*para.shaped, maxWidthEm, wrap);
    out.lines += static_cast<int>(r.lines.size());
    out.widest = std::max(out.widest, r.widest * static_cast<float>(size));
    // A word split across lines counts as not fitting, which makes best fit go on to a smaller
    // size that keeps words whole.
    out.fits = out.fits && !r.brokeWord;
    out.paragraphs.push_back(std::move(r));
  }
  const float s = static_cast<float>(size);
  const float lineHeight = (m.ascender - m.descender + m.lineGap) * s * block.lineSpacing;
  // Line spacing and line gap count only between lines. With ascender 0.8, descender -0.2, no gap,
  // size 20, spacing 1.5 and 3 lines, the height is 20 + 2 * 30 = 80 px.
  out.height = (m.ascender - m.descender) * s + static_cast<float>(out.lines - 1) * lineHeight;
  constexpr float kSlack = 0.5f;  // rounding of the caller's rect
  // A rect side of zero or less sets no limit on that axis.
  if (block.rect.height > 0 && out.height > block.rect.height + kSlack) out.fits = false;
  if (block.rect.width > 0 && out.widest > block.rect.width + kSlack) out.fits = false;
  return out;
}

// Best fit is a binary search that relies on smaller sizes fitting whenever a larger one does.
// With sizes 10 to 40 and 22 the largest that fits, 40 fails, then 24 fails, 16, 20 and 22 fit, 23
// fails, and 22 is returned. A maximum below the minimum is raised to it, so that one size is
// used.
int TextLayout::chooseSize(const std::vector<Paragraph>& paras, const TextBlock& block,
                           const Metrics& m) const {
  if (!block.bestFit.enabled) return std::clamp(block.sizePx, 1, kMaxSize);
  const int lowest = std::clamp(block.bestFit.minSize, 1, kMaxSize);
  const int highest = std::clamp(block.bestFit.maxSize, lowest, kMaxSize);
  if (measure(paras, block, m, highest).fits) return highest;
  // Largest fitting size below `highest`; the minimum when nothing fits.
  int lo = lowest;
  int hi = highest - 1;
  int best = lowest;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    if (measure(paras, block, m, mid).fits) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

LaidOutText TextLayout::layout(const TextBlock& block) {
  LaidOutText out;
  const FontFace* primary = _fonts.face(_fonts.primary(block.role, block.bold));
  if (primary == nullptr) {
    log::error("TextLayout: no font for role {}; \"{}\" is not drawn", fontRoleName(block.role), block.text);
    out.fits = false;
    return out;
  }
  // Line metrics come from the primary font alone, so runs in other fonts do not change the line
  // distance.
  const Metrics m{primary->ascender(), primary->descender(), primary->lineGap()};
  const std::vector<Paragraph> paras = paragraphs(block);
  const int size = chooseSize(paras, block, m);
  const Measure measured = measure(paras, block, m, size);
  place(paras, measured, block, m, size, out);
  return out;
}

void TextLayout::place(const std::vector<Paragraph>& paras, const Measure& measured, const TextBlock& block,
                       const Metrics& m, int size, LaidOutText& out) {
  const float s = static_cast<float>(size);
  const float lineHeight = (m.ascender - m.descender + m.lineGap) * s * block.lineSpacing;
  float top = block.rect.y;
  // The difference is negative when the text is taller than the rect: Middle then overflows
  // equally above and below, Bottom only above.
  if (block.vAlign == VAlign::Middle) top += (block.rect.height - measured.height) * 0.5f;
  if (block.vAlign == VAlign::Bottom) top += block.rect.height - measured.height;

  out.sizePx = size;
  out.lineCount = measured.lines;
  out.fits = measured.fits;
  out.width = measured.widest;
  out.height = measured.height;
  out.y = top;
  // Starts at the right edge and is lowered to the leftmost line start in the loop below.
  out.x = block.rect.x + block.rect.width;
  out.rightToLeft = !paras.empty() && paras.front().shaped->rightToLeft;

  float baseline = top + m.ascender * s;
  uint32_t lineIndex = 0;
  for (size_t pi = 0; pi < paras.size(); ++pi) {
    const ShapedParagraph& p = *paras[pi].shaped;
    HAlign align = block.hAlign;
    // Natural is resolved per paragraph, so one block can hold both left- and right-aligned
    // paragraphs.
    if (align == HAlign::Natural) align = p.rightToLeft ? HAlign::Right : HAlign::Left;
    for (const LineBreaker::Line& line : measured.paragraphs[pi].lines) {
      const float width = line.width * s;
      float x = block.rect.x;
      if (align == HAlign::Center) x += (block.rect.width - width) * 0.5f;
      if (align == HAlign::Right) x += block.rect.width - width;
      out.x = std::min(out.x, x);
      emitLine(p, paras[pi].byteStart, line, lineIndex++, x, baseline, block, size, out);
      baseline += lineHeight;
    }
  }
  // Without any width the minimum would be an alignment position, such as the right edge, so the
  // rect's left edge is reported instead.
  if (measured.lines == 0 || out.width == 0) out.x = block.rect.x;
}

void TextLayout::emitLine(const ShapedParagraph& p, uint32_t byteStart, const LineBreaker::Line& line,
                          uint32_t lineIndex, float x, float baseline, const TextBlock& block, int size,
                          LaidOutText& out) {
  std::vector<Piece> pieces;
  for (const ShapedRun& run : p.runs) {
    // Cuts the run to the line: run [4, 12) on line [8, 20) leaves [8, 12).
    const uint32_t a = std::max(run.start, line.start);
    const uint32_t b = std::min(run.end, line.end);
    if (a < b) pieces.push_back(Piece{&run, a, b});
  }
  reorder(pieces);

  const float s = static_cast<float>(size);
  const float pageScale = 1.0f / static_cast<float>(_atlas.pageSize());
  float pen = x;
  for (const Piece& piece : pieces) {
    for (const ShapedGlyph& g : piece.run->glyphs) {
      // The run keeps the glyphs of its full range, so those on other lines are passed over
      // without moving the pen.
      if (g.cluster < piece.start || g.cluster >= piece.end) continue;
      PlacedGlyph placed;
      placed.font = piece.run->font;
      placed.glyphId = g.glyphId;
      placed.byteOffset = byteStart + p.byteOffsets[g.cluster];
      placed.x = pen + g.xOffset * s;
      // Glyph offsets point up while pixel y grows downwards, hence the subtraction.
      placed.baseline = baseline - g.yOffset * s;
      placed.advance = g.advance * s;
      placed.line = lineIndex;
      pen += g.advance * s;
      // The pen has already moved, so a missing character leaves a gap of its advance and stays in
      // the glyph list without a quad.
      if (g.glyphId == 0) {
        ++out.missingGlyphs;  // no box for characters no font has
        out.glyphs.push_back(placed);
        continue;
      }
      const std::optional<GlyphSlot> slot = _atlas.glyph(_fonts, placed.font, g.glyphId, size);
      out.glyphs.push_back(placed);
      if (!slot || slot->width == 0) continue;
      GlyphQuad quad;
      // Only the quad is snapped to pixels; the pen keeps its fraction so rounding does not add
      // up. Advances of 7.4 put glyphs at 0, 7 and 15, whereas rounding each advance would put the
      // third at 14.
      quad.x0 = std::round(placed.x) + static_cast<float>(slot->bearingX);
      quad.y0 = std::round(placed.baseline) - static_cast<float>(slot->bearingY);
      quad.x1 = quad.x0 + static_cast<float>(slot->width);
      quad.y1 = quad.y0 + static_cast<float>(slot->height);
      quad.u0 = static_cast<float>(slot->x) * pageScale;
      quad.v0 = static_cast<float>(slot->y) * pageScale;
      quad.u1 = static_cast<float>(slot->x + slot->width) * pageScale;
      quad.v1 = static_cast<float>(slot->y + slot->height) * pageScale;
      quad.color = block.color;
      // Each page gets one batch, created when a glyph first needs it.
      auto batch = std::find_if(out.batches.begin(), out.batches.end(),
                                [&](const QuadBatch& b) { return b.page == slot->page; });
      if (batch == out.batches.end()) {
        out.batches.push_back(QuadBatch{slot->page, {}});
        batch = out.batches.end() - 1;
      }
      batch->quads.push_back(quad);
    }
  }
}

}  // namespace engine::text
