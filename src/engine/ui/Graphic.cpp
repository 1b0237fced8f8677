/*
 * Draws a graphic's enabled shadows first and then its own shape on top.
 */
#include "engine/ui/Graphic.h"

#include "engine/object/SceneObject.h"
#include "engine/ui/Shadow.h"

namespace engine::ui {

void Graphic::draw(DrawContext& ctx) {
  Color c{color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * ctx.alpha};
  for (Shadow* s : object().getComponents<Shadow>()) {
    if (!s->isActiveAndEnabled()) continue;
    Color sc = s->effectColor;
    // c.a already contains ctx.alpha, so the group fade counts once in either case.
    sc.a *= (s->useGraphicAlpha ? c.a : ctx.alpha);
    if (sc.a > 0) drawShape(ctx, sc, s->effectDistance);
  }
  if (c.a > 0) drawShape(ctx, c, {0, 0});
}

}  // namespace engine::ui
