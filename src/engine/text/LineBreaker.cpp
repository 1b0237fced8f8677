#include "engine/text/LineBreaker.h"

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
};

bool containsZeroWidthBreak(const std::u32string& text, uint32_t start, uint32_t end) {
  for (uint32_t i = start; i < end; ++i) {
    if (CharClass::isZeroWidthBreak(text[i])) return true;
  }
  return false;
}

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
  if (p.visual && p.rightToLeft) std::reverse(items.begin(), items.end());

  for (size_t k = 0; k + 1 < items.size(); ++k) {
    const Item& a = items[k];
    const Item& b = items[k + 1];
    const char32_t last = p.text[a.end - 1];
    const char32_t next = p.text[b.start];
    bool allowed = a.space || containsZeroWidthBreak(p.text, a.start, a.end);
    if (!allowed && CharClass::isHyphen(last) && k > 0 && !items[k - 1].space && !b.space) allowed = true;
    if (!allowed && (CharClass::isIdeographic(last) || CharClass::isIdeographic(next)) &&
        !CharClass::noBreakBefore(next) && !CharClass::noBreakAfter(last)) {
      allowed = true;
    }
    items[k].breakAfter = allowed;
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
      if (item.breakAfter) lastBreak = j;
    }
    // A single item wider than the line also counts as not fitting.
    if (wrap && end == lineStart + 1 && items[lineStart].width > limit) result.brokeWord = true;
    Line line = makeLine(items, lineStart, end);
    result.widest = std::max(result.widest, line.width);
    result.lines.push_back(line);
    i = end;
    if (i < n) {
      while (i < n && items[i].space) ++i;  // spaces at a wrap point do not start the next line
    }
  }
  return result;
}

}  // namespace engine::text
