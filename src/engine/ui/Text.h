#pragma once
// A text widget drawn through the text layer: font role, size, bold, alignment, line
// spacing, wrapping, best fit and a right-to-left flag. The layout is cached and redone
// only when something that shapes it changes (text, size, rect, font, canvas scale), so
// a steady panel costs a copy of quads per frame. Layout runs at window resolution
// (sizes times the canvas scale) so glyphs are crisp; local scale and rotation (panel
// animations) only move the quads.
#include <cstdint>
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/text/LaidOutText.h"
#include "engine/text/TextBlock.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic {
  ZK_COMPONENT(Text)

 public:
  using Alignment = ui::Alignment;

  std::string text;
  text::FontRole fontRole = text::FontRole::DefaultBold;
  int fontSize = 24;
  bool bold = false;
  Alignment alignment = Alignment::UpperLeft;
  float lineSpacing = 1;
  bool wrap = true;
  bool bestFit = false;  // shrink to fit the rect, between the two sizes below
  int bestFitMinSize = 10;
  int bestFitMaxSize = 40;
  // Right-to-left paragraph: a logical-order text is reordered with a right-to-left base;
  // a text already in display form (from the right-to-left facility) is drawn as it stands.
  bool rightToLeft = false;

  static void describe(ComponentTypeBuilder<Text>& type);

  // The layout for this rect and canvas scale, from the cache when nothing changed; its
  // coordinates are window pixels relative to the rect's top-left corner. nullptr when
  // no text system runs.
  const text::LaidOutText* layoutFor(text::TextSystem* texts, const Rect& rect, float scale,
                                     std::uint32_t atlasEpoch);
  // The last layout drawn (for carets and tests); empty before the first draw.
  const text::LaidOutText& lastLayout() const { return laid_; }
  // Geometry of the last draw: own rect, own space to window pixels, scale of the layout.
  const Rect& lastRect() const { return lastRect_; }
  const Mat4& lastToScreen() const { return lastToScreen_; }
  const ClipRect& lastClip() const { return lastClip_; }
  float lastScale() const { return lastScale_; }
  // Own-space point for a point of the layout (window pixels from the rect's top-left).
  Vec2 layoutToLocal(Vec2 layoutPoint) const;
  std::uint64_t layoutCount() const { return layouts_; }

 protected:
  void drawShape(DrawContext& ctx, const Color& color, Vec2 offset) override;

 private:
  struct Key {
    std::string text;
    float width = -1, height = -1, scale = 0;
    int size = 0, minSize = 0, maxSize = 0;
    text::FontRole role{};
    bool bold = false, wrap = false, bestFit = false, rtl = false;
    Alignment alignment{};
    float lineSpacing = 0;
    std::uint32_t epoch = 0;
    bool operator==(const Key&) const = default;
  };
  text::TextBlock block(const Rect& rect, float scale) const;

  Key key_;
  bool hasLayout_ = false;
  text::LaidOutText laid_;
  Rect lastRect_;
  Mat4 lastToScreen_{1.0f};
  ClipRect lastClip_;
  float lastScale_ = 1;
  std::uint64_t layouts_ = 0;
};

}  // namespace engine::ui
