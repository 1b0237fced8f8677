#pragma once
// Greedy line breaking over the clusters of a shaped paragraph. Lines may end where the
// Unicode line breaking algorithm (UAX #14, through libunibreak) allows a break, and always
// end at its mandatory breaks (line and paragraph separators). A word longer than the line
// is cut between clusters. Right-to-left display forms are broken from their right end,
// where reading starts, and their lines keep the stored order inside.
#include <cstdint>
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
};

}  // namespace engine::text
