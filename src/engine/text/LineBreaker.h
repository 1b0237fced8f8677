#pragma once
// Greedy line breaking over the clusters of a shaped paragraph. Lines may end where the
// Unicode line breaking algorithm (UAX #14, through libunibreak) allows a break, and always
// end at its mandatory breaks (line and paragraph separators). A word longer than the line
// is cut between clusters. Right-to-left display forms are broken from their right end,
// where reading starts, and their lines keep the stored order inside.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/ShapedParagraph.h"

namespace engine::text {

class LineBreaker {
 public:
  struct Line {
    uint32_t start = 0;  // code point range [start, end), trailing spaces left out
    uint32_t end = 0;
    float width = 0;  // em
  };
  struct Result {
    std::vector<Line> lines;  // at least one, in reading order
    bool brokeWord = false;   // a word had to be cut to fit
    float widest = 0;         // em
  };

  // `maxWidth` in em; with `wrap` false lines end only at mandatory breaks.
  static Result breakLines(const ShapedParagraph& paragraph, float maxWidth, bool wrap);

  // What may follow each code point of `text` (indexed in stored order), judged in reading
  // order: stored order, or reversed for right-to-left display forms. They do not depend on
  // the width, so the shaper works them out once per paragraph (ShapedParagraph::lineBreaks);
  // breakLines works them out itself for a paragraph without them.
  enum Opportunity : uint8_t { MustBreak = 0, MayBreak = 1, NoBreak = 2 };
  static std::vector<uint8_t> opportunities(const std::u32string& text, bool readsReversed);
};

}  // namespace engine::text
