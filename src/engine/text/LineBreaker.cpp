#include "engine/text/LineBreaker.h"

#include <linebreak.h>

#include <algorithm>

#include "engine/text/CharClass.h"

namespace engine::text {

namespace {

struct Item {
  uint32_t start = 0;
  uint32_t end = 0;
  float width = 0;
  bool space = false;
  bool breakAfter = false;  // a line may end after this item (in reading order)
  bool mustBreak = false;   // a line ends after this item (line and paragraph separators)
};

bool readsReversed(const ShapedParagraph& p) { return p.visual && p.rightToLeft; }

// Items in reading order: stored order, or reversed for right-to-left display forms.
std::vector<Item> makeItems(const ShapedParagraph& p) {
  std::vector<Item> items;
  const auto n = static_cast<uint32_t>(p.text.size());
  for (uint32_t i = 0; i < n; ++i) {
    if (i == 0 || p.clusterStart[i]) {
      Item item;
      item.start = i;
      items.push_back(item);
    }
    items.back().end = i + 1;
    items.back().width += p.clusterAdvance[i];
  }
  for (Item& item : items) item.space = CharClass::isBreakingSpace(p.text[item.start]);

  const bool reversed = readsReversed(p);
  if (reversed) std::reverse(items.begin(), items.end());
  const std::vector<uint8_t> computed =
      p.lineBreaks.size() == n ? std::vector<uint8_t>() : LineBreaker::opportunities(p.text, reversed);
  const std::vector<uint8_t>& breaks = computed.empty() ? p.lineBreaks : computed;
  for (size_t k = 0; k + 1 < items.size(); ++k) {
    // The opportunity after an item is the one after its last code point in reading order.
    const uint8_t after = breaks[reversed ? items[k].start : items[k].end - 1];
    items[k].mustBreak = after == LineBreaker::MustBreak;
    items[k].breakAfter = after == LineBreaker::MustBreak || after == LineBreaker::MayBreak;
  }
  return items;
}

LineBreaker::Line makeLine(const std::vector<Item>& items, size_t from, size_t to) {
  LineBreaker::Line line;
  // Trailing spaces hang past the line end: not measured, not drawn.
  while (to > from && items[to - 1].space) --to;
  if (to == from) {
    if (from < items.size()) line.start = line.end = items[from].start;
    return line;
  }
  line.start = items[from].start;
  line.end = items[from].end;
  for (size_t k = from; k < to; ++k) {
    line.start = std::min(line.start, items[k].start);
    line.end = std::max(line.end, items[k].end);
    line.width += items[k].width;
  }
  return line;
}

}  // namespace

std::vector<uint8_t> LineBreaker::opportunities(const std::u32string& text, bool readsReversed) {
  static_assert(MustBreak == LINEBREAK_MUSTBREAK && MayBreak == LINEBREAK_ALLOWBREAK &&
                NoBreak == LINEBREAK_NOBREAK);
  static const bool ready = (init_linebreak(), true);
  (void)ready;
  const size_t n = text.size();
  std::vector<utf32_t> reading(text.begin(), text.end());
  if (readsReversed) std::reverse(reading.begin(), reading.end());
  std::vector<char> breaks(n);
  if (n > 0) set_linebreaks_utf32(reading.data(), n, nullptr, breaks.data());
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n; ++i) out[readsReversed ? n - 1 - i : i] = static_cast<uint8_t>(breaks[i]);
  return out;
}

LineBreaker::Result LineBreaker::breakLines(const ShapedParagraph& paragraph, float maxWidth, bool wrap) {
  Result result;
  const std::vector<Item> items = makeItems(paragraph);
  if (items.empty()) {
    result.lines.push_back(Line{});
    return result;
  }
  const float limit = maxWidth + 1e-4f;
  size_t i = 0;
  const size_t n = items.size();
  while (i < n) {
    const size_t lineStart = i;
    size_t end = n;
    float width = 0;
    size_t lastBreak = n;  // item after which the line may end
    for (size_t j = lineStart; j < n; ++j) {
      const Item& item = items[j];
      if (wrap && !item.space && j > lineStart && width + item.width > limit) {
        if (lastBreak != n) {
          end = lastBreak + 1;
        } else {
          end = j;
          result.brokeWord = true;
        }
        break;
      }
      width += item.width;
      if (item.mustBreak) {
        end = j + 1;
        break;
      }
      if (item.breakAfter) lastBreak = j;
    }
    // A single item wider than the line also counts as not fitting.
    if (wrap && end == lineStart + 1 && items[lineStart].width > limit) result.brokeWord = true;
    Line line = makeLine(items, lineStart, end);
    result.widest = std::max(result.widest, line.width);
    result.lines.push_back(line);
    const bool forced = items[end - 1].mustBreak;
    i = end;
    // Spaces at a wrap point do not start the next line; after a forced break they do.
    if (!forced) {
      while (i < n && items[i].space) ++i;
    }
  }
  return result;
}

}  // namespace engine::text
