/*
 * Builds the image's outline as a polygon, cuts it to the filled part and emits it as geometry.
 * Graphic::draw calls drawShape for shadows as well as for the image, so both get the same cut at
 * different offsets. Partial radial fills go out as several wedges, since a sweep beyond 180
 * degrees is not the overlap of two half-planes.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiMesh.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Image::describe(ComponentTypeBuilder<Image>& type) {
  describeGraphic(type);
  type.field("sprite", &Image::sprite)
      .field("spriteName", &Image::spriteName)
      .field("cornerRadius", &Image::cornerRadius)
      .field("cornerSegments", &Image::cornerSegments)
      .enumField("type", &Image::type, {{"Simple", Type::Simple}, {"Filled", Type::Filled}})
      .enumField("fillMethod", &Image::fillMethod,
                 {{"Horizontal", FillMethod::Horizontal},
                  {"Vertical", FillMethod::Vertical},
                  {"Radial360", FillMethod::Radial360}})
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillAmount", &Image::fillAmount)
      .field("fillClockwise", &Image::fillClockwise);
}

std::uint32_t Image::spriteId(UiSystem* ui) {
  // A numeric sprite wins over a name. The name is looked up again only when it changes, and
  // without an interface system the last resolved id is returned.
  if (sprite != 0 || spriteName.empty()) return sprite;
  if (spriteName != resolvedName_ && ui) {
    resolvedName_ = spriteName;
    resolvedId_ = ui->resolveSprite(spriteName);
  }
  return resolvedId_;
}

namespace {

// Cuts the polygon to the wedge swept from `startDeg` over `spanDeg` (counter-clockwise
// in own space for a positive span), for spans up to 180 degrees.
Polygon wedge(const Polygon& poly, Vec2 centre, float startDeg, float spanDeg) {
  const float toRad = 3.14159265358979f / 180.0f;
  float a0 = startDeg, a1 = startDeg + spanDeg;
  // Ordering the angles lets the two cuts below serve clockwise sweeps too.
  if (spanDeg < 0) std::swap(a0, a1);
  const Vec2 d0(std::cos(a0 * toRad), std::sin(a0 * toRad));
  const Vec2 d1(std::cos(a1 * toRad), std::sin(a1 * toRad));
  Polygon out = poly;
  clipHalfPlane(out, centre, Vec2(-d0.y, d0.x));  // left of the start ray
  clipHalfPlane(out, centre, Vec2(d1.y, -d1.x));  // right of the end ray
  return out;
}

}  // namespace

void Image::drawShape(DrawContext& ctx, const Color& c, Vec2 offset) {
  if (type == Type::Filled && fillAmount <= 0) return;
  Rect r = ctx.rect;
  r.x += offset.x;
  r.y += offset.y;
  const Polygon shape =
      cornerRadius > 0 ? roundedRectPolygon(r, cornerRadius, cornerSegments) : rectPolygon(r);
  TextureKey key;
  if (const std::uint32_t id = spriteId(ctx.ui)) key = {TextureKey::Kind::Image, id};

  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (type != Type::Filled || amount >= 1) {
    emitPolygon(ctx.list, shape, ctx.toScreen, c, key, ctx.clip);
    return;
  }
  if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
    Polygon cut = shape;
    if (fillMethod == FillMethod::Horizontal) {
      // With x from -100 to 100 and amount 0.25, origin 1 keeps x from 50 up, and any other origin
      // keeps x up to -50.
      if (fillOrigin == 1)
        clipHalfPlane(cut, {r.xMax() - amount * r.width, 0}, {1, 0});
      else
        clipHalfPlane(cut, {r.x + amount * r.width, 0}, {-1, 0});
    } else {
      if (fillOrigin == 1)
        clipHalfPlane(cut, {0, r.yMax() - amount * r.height}, {0, 1});
      else
        clipHalfPlane(cut, {0, r.y + amount * r.height}, {0, -1});
    }
    emitPolygon(ctx.list, cut, ctx.toScreen, c, key, ctx.clip);
    return;
  }
  // Radial: the sweep starts at the origin's edge and turns clockwise (as seen on
  // screen) or counter-clockwise; pieces of at most 90 degrees keep every cut convex.
  const float startAngles[4] = {-90, 0, 90, 180};
  const float start = startAngles[std::clamp(fillOrigin, 0, 3)];
  const float total = 360.0f * amount * (fillClockwise ? -1.0f : 1.0f);
  // Amount 0.6 clockwise gives a total of -216 degrees, hence 3 pieces of -72; from the top they
  // start at 90, 18 and -54.
  const int pieces = static_cast<int>(std::ceil(std::abs(total) / 90.0f));
  for (int i = 0; i < pieces; ++i) {
    const float from = start + total * static_cast<float>(i) / static_cast<float>(pieces);
    const float span = total / static_cast<float>(pieces);
    emitPolygon(ctx.list, wedge(shape, r.center(), from, span), ctx.toScreen, c, key, ctx.clip);
  }
}

}  // namespace engine::ui
