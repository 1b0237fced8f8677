#pragma once
// Shapes one paragraph: itemises it, runs HarfBuzz on every run with the whole paragraph
// as context (so joining and kerning see across run edges), and records per-cluster
// advances for the line breaker.
#include <hb.h>

#include <string>
#include <vector>

#include "engine/text/FontLibrary.h"
#include "engine/text/ShapedParagraph.h"
#include "engine/text/TextDirection.h"

namespace engine::text {

class Shaper {
 public:
  Shaper();
  ~Shaper();
  Shaper(const Shaper&) = delete;
  Shaper& operator=(const Shaper&) = delete;

  // Code points and their byte offsets move into the result.
  ShapedParagraph shape(FontLibrary& fonts, std::u32string text, std::vector<uint32_t> byteOffsets,
                        TextDirection direction, FontRole role, bool bold);

 private:
  hb_buffer_t* _buffer = nullptr;  // reused across runs
};

}  // namespace engine::text
