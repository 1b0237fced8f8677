#pragma once
// Splits a paragraph into runs that HarfBuzz can shape in one go: same bidi level, same
// script and same font. Bidi levels come from FriBidi (brackets included); fonts from the
// role's fallback chain, with marks and neutral characters kept in the font of the
// letter before them so clusters and runs do not break up needlessly.
#include <hb.h>

#include <string>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/FontRole.h"
#include "engine/text/TextDirection.h"

namespace engine::text {

class Itemizer {
 public:
  struct Run {
    uint32_t start = 0;
    uint32_t end = 0;
    uint8_t level = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
    FontRef font;
  };
  struct Result {
    std::vector<Run> runs;
    bool rightToLeft = false;
  };

  // Auto takes the base direction from the first strong letter; Visual keeps stored order.
  static Result itemize(FontLibrary& fonts, const std::u32string& text, TextDirection direction,
                        FontRole role, bool bold);
};

}  // namespace engine::text
