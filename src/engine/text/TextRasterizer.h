#pragma once
// Draws laid-out text into an RGBA image on the CPU by sampling the atlas pages the quads
// point at. For tests, tools and thumbnails; the game itself draws quads with the GPU.
#include "engine/text/GlyphAtlas.h"
#include "engine/text/LaidOutText.h"
#include "engine/text/RgbaImage.h"

namespace engine::text {

class TextRasterizer {
 public:
  // Quads on pages the atlas no longer has are skipped (logged once per call).
  static void draw(const LaidOutText& text, const GlyphAtlas& atlas, RgbaImage& image);
};

}  // namespace engine::text
