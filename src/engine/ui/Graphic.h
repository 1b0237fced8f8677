#pragma once
// Base of the widgets that draw (Image, Text): a colour, whether pointers hit it, and the
// tint its Selectable applies for pressed / disabled looks. A Shadow on the same object
// draws the shape once more, offset and coloured, underneath.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Rect.h"

namespace engine::text {
class TextSystem;
}

namespace engine::ui {

class UiSystem;

struct DrawContext {
  DrawList2D& list;
  Mat4 toScreen{1.0f};  // own space to window pixels
  Rect rect;            // own rectangle
  ClipRect clip;
  float alpha = 1;  // product of the canvas groups above
  float canvasScale = 1;
  UiSystem* ui = nullptr;
};

class Graphic : public Component {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  template <class T>
  static void describeGraphic(ComponentTypeBuilder<T>& type) {
    type.field("color", static_cast<Color T::*>(&Graphic::color))
        .field("raycastTarget", static_cast<bool T::*>(&Graphic::raycastTarget));
  }

  // Multiplies the colour; set by the Selectable that drives this graphic.
  void setTint(const Color& tint) { tint_ = tint; }
  const Color& tint() const { return tint_; }

  // Draws the shadow (when a Shadow on the object is on) and then the shape.
  void draw(DrawContext& ctx);

 protected:
  // Draws the shape in `color` (already tinted and faded), moved by `offset` in own units.
  virtual void drawShape(DrawContext& ctx, const Color& color, Vec2 offset) = 0;

 private:
  Color tint_{1, 1, 1, 1};
};

}  // namespace engine::ui
