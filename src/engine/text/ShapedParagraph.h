#pragma once
// One paragraph after itemising and shaping. Everything is in em (font units divided by
// units per em), so the same result is laid out at any pixel size; that is what makes best
// fit and re-layout cheap.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/FontRef.h"

namespace engine::text {

struct ShapedGlyph {
  uint32_t glyphId = 0;
  uint32_t cluster = 0;  // index of the first code point of its cluster in the paragraph
  float advance = 0;
  float xOffset = 0;
  float yOffset = 0;  // up is positive, as HarfBuzz gives it
};

struct ShapedRun {
  uint32_t start = 0;  // code point range [start, end) in the paragraph
  uint32_t end = 0;
  uint8_t level = 0;  // bidi embedding level; odd runs read right to left
  FontRef font;
  std::vector<ShapedGlyph> glyphs;  // HarfBuzz output order, i.e. visual order within the run
};

struct ShapedParagraph {
  std::u32string text;                // code points as shaped (visual order for Visual texts)
  std::vector<uint32_t> byteOffsets;  // per code point, relative to the paragraph's first byte
  std::vector<ShapedRun> runs;        // in stored (logical) order
  std::vector<float> clusterAdvance;  // per code point: advance of the cluster starting there
  std::vector<uint8_t> clusterStart;  // per code point: 1 where a cluster (or a run) starts
  std::vector<uint8_t> lineBreaks;    // per code point: LineBreaker::Opportunity after it
  bool rightToLeft = false;           // base direction (Visual: holds right-to-left content)
  bool visual = false;                // stored in display order
};

}  // namespace engine::text
