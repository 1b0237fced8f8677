/*
 * Blends laid-out text into an image on the CPU. Each quad is turned back into whole pixels and
 * whole texels, and each texel's value is blended with the quad's colour. Quads carry only a page
 * index and normalised coordinates, so the atlas passed in must be the one the text was laid out
 * with.
 */
#include "engine/text/TextRasterizer.h"

#include <cmath>

#include "engine/log/Log.h"

namespace engine::text {

void TextRasterizer::draw(const LaidOutText& text, const GlyphAtlas& atlas, RgbaImage& image) {
  bool reported = false;
  for (const QuadBatch& batch : text.batches) {
    if (batch.page >= atlas.pageCount()) {
      if (!reported) log::error("TextRasterizer: atlas page {} no longer exists; glyphs skipped", batch.page);
      reported = true;
      continue;
    }
    const AtlasPage& page = atlas.page(batch.page);
    for (const GlyphQuad& q : batch.quads) {
      // Quads are pixel-aligned and unscaled, so texels map one to one onto pixels.
      const int x0 = static_cast<int>(std::lround(q.x0));
      const int y0 = static_cast<int>(std::lround(q.y0));
      const int w = static_cast<int>(std::lround(q.x1 - q.x0));
      const int h = static_cast<int>(std::lround(q.y1 - q.y0));
      // Undoes the division by the page size: 37/1024 on a page 1024 wide gives column 37 again,
      // with rounding absorbing the float error.
      const int u = static_cast<int>(std::lround(q.u0 * static_cast<float>(page.width)));
      const int v = static_cast<int>(std::lround(q.v0 * static_cast<float>(page.height)));
      for (int row = 0; row < h; ++row) {
        const int sy = v + row;
        if (sy < 0 || sy >= page.height) continue;
        for (int col = 0; col < w; ++col) {
          const int sx = u + col;
          if (sx < 0 || sx >= page.width) continue;
          image.blend(x0 + col, y0 + row, q.color, page.pixels[static_cast<size_t>(sy) * page.width + sx]);
        }
      }
    }
  }
}

}  // namespace engine::text
