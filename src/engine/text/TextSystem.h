#pragma once
// The text stack in one object: fonts, the glyph atlas and the layout that uses both.
// The renderer and the interface widgets share one TextSystem, created at start.
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

namespace engine::text {

class TextSystem {
 public:
  explicit TextSystem(int atlasPageSize = 1024, int atlasMaxPages = 8);
  TextSystem(const TextSystem&) = delete;
  TextSystem& operator=(const TextSystem&) = delete;

  LaidOutText layout(const TextBlock& block) { return _layout.layout(block); }

  FontLibrary& fonts() { return _fonts; }
  GlyphAtlas& atlas() { return _atlas; }
  const GlyphAtlas& atlas() const { return _atlas; }
  TextLayout& textLayout() { return _layout; }

 private:
  FontLibrary _fonts;
  GlyphAtlas _atlas;
  TextLayout _layout;
};

}  // namespace engine::text
