/*
 * Turns a string and its style fields into glyph quads on the draw list. A draw records the
 * rectangle, matrix, clip and scale it was given, then asks layoutFor for the cached layout, which
 * goes back through block and the text system when a compared input differs. Layout coordinates
 * are window-sized pixels measured down from the top-left corner, so both drawShape and
 * layoutToLocal divide by the canvas scale and flip y to return to own space.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/text/RtlText.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Text::describe(ComponentTypeBuilder<Text>& type) {
  describeGraphic(type);
  type.field("text", &Text::text)
      .enumField("fontRole", &Text::fontRole,
                 {{"General", text::FontRole::General},
                  {"DefaultBold", text::FontRole::DefaultBold},
                  {"Arabic", text::FontRole::Arabic},
                  {"BoldSans", text::FontRole::BoldSans}})
      .field("fontSize", &Text::fontSize)
      .field("bold", &Text::bold)
      .enumField("alignment", &Text::alignment, alignmentNames())
      .field("lineSpacing", &Text::lineSpacing)
      .field("wrap", &Text::wrap)
      .field("bestFit", &Text::bestFit)
      .field("bestFitMinSize", &Text::bestFitMinSize)
      .field("bestFitMaxSize", &Text::bestFitMaxSize)
      .field("rightToLeft", &Text::rightToLeft);
}

text::TextBlock Text::block(const Rect& rect, float scale) const {
  text::TextBlock b;
  b.text = text;
  // The origin is dropped because the layout is relative to the rectangle's corner. At scale 1.5 a
  // 200 by 40 rectangle becomes 300 by 60, and font size 24 becomes 36.
  b.rect = {0, 0, rect.width * scale, rect.height * scale};
  b.role = fontRole;
  b.bold = bold;
  // The floor of 1 keeps a small scale from asking for a zero-sized font: size 10 at scale 0.04 is
  // 0.4, which rounds to 0 and is raised to 1.
  const auto px = [scale](int size) { return std::max(1, static_cast<int>(std::lround(size * scale))); };
  b.sizePx = px(fontSize);
  const int column = alignmentColumn(alignment);
  const int row = alignmentRow(alignment);
  b.hAlign = column == 0 ? text::HAlign::Left : column == 1 ? text::HAlign::Center : text::HAlign::Right;
  b.vAlign = row == 0 ? text::VAlign::Top : row == 1 ? text::VAlign::Middle : text::VAlign::Bottom;
  b.lineSpacing = lineSpacing;
  b.wrap = wrap;
  // Crossed limits are repaired here so the range is not inverted: at scale 1, a minimum of 10
  // with a maximum of 8 gives 10 to 10.
  b.bestFit = {bestFit, px(bestFitMinSize), px(std::max(bestFitMaxSize, bestFitMinSize))};
  // Display-form text is already in visual order; reordering it again would scramble it.
  if (rightToLeft && !text::RtlText::isDisplayForm(text)) b.direction = text::TextDirection::RightToLeft;
  return b;
}

const text::LaidOutText* Text::layoutFor(text::TextSystem* texts, const Rect& rect, float scale,
                                         std::uint32_t atlasEpoch) {
  if (!texts) return nullptr;
  // Comparing the fields is far cheaper than shaping, so a steady text lays out once.
  const bool same = hasLayout_ && key_.text == text && key_.width == rect.width &&
                    key_.height == rect.height && key_.scale == scale && key_.size == fontSize &&
                    key_.minSize == bestFitMinSize && key_.maxSize == bestFitMaxSize &&
                    key_.role == fontRole && key_.bold == bold && key_.wrap == wrap &&
                    key_.bestFit == bestFit && key_.rtl == rightToLeft && key_.alignment == alignment &&
                    key_.lineSpacing == lineSpacing && key_.epoch == atlasEpoch;
  if (!same) {
    laid_ = texts->layout(block(rect, scale));
    // The values follow the member order of Key. A new field that influences block must be added
    // to Key, to this list and to the comparison above, or changing it would keep the old layout.
    key_ = {text, rect.width, rect.height, scale,       fontSize,  bestFitMinSize, bestFitMaxSize, fontRole,
            bold, wrap,       bestFit,     rightToLeft, alignment, lineSpacing,    atlasEpoch};
    hasLayout_ = true;
    ++layouts_;
  }
  return &laid_;
}

Vec2 Text::layoutToLocal(Vec2 p) const {
  // A recorded scale of zero or less falls back to 1 to avoid dividing by it.
  const float s = lastScale_ > 0 ? lastScale_ : 1.0f;
  return {lastRect_.x + p.x / s, lastRect_.yMax() - p.y / s};
}

void Text::drawShape(DrawContext& ctx, const Color& c, Vec2 offset) {
  // Kept even for an empty text: an input field puts its caret there.
  lastRect_ = ctx.rect;
  lastToScreen_ = ctx.toScreen;
  lastClip_ = ctx.clip;
  lastScale_ = ctx.canvasScale;
  if (text.empty() || !ctx.ui) return;
  const text::LaidOutText* laid =
      layoutFor(ctx.ui->textSystem(), ctx.rect, ctx.canvasScale, ctx.ui->atlasEpoch());
  if (!laid) return;
  const float inv = 1.0f / ctx.canvasScale;
  const float left = ctx.rect.x + offset.x;
  const float top = ctx.rect.yMax() + offset.y;
  for (const text::QuadBatch& batch : laid->batches) {
    const TextureKey key{TextureKey::Kind::GlyphAtlas, batch.page};
    for (const text::GlyphQuad& q : batch.quads) {
      const float x0 = left + q.x0 * inv, x1 = left + q.x1 * inv;
      // Layout y grows downwards while own-space y grows upwards, hence the subtraction: with top
      // at 100 and scale 1.5, a quad y of 30 lands at 80.
      const float y0 = top - q.y0 * inv, y1 = top - q.y1 * inv;
      const UiVertex corners[4] = {{{x0, y0}, {q.u0, q.v0}},
                                   {{x1, y0}, {q.u1, q.v0}},
                                   {{x1, y1}, {q.u1, q.v1}},
                                   {{x0, y1}, {q.u0, q.v1}}};
      Vertex2D v[4];
      for (int i = 0; i < 4; ++i) v[i] = toVertex(ctx.toScreen, corners[i], c);
      ctx.list.addQuad(v, key, ctx.clip);
    }
  }
}

}  // namespace engine::ui
