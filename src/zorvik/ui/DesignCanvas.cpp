/*
 * Converts design sizes to canvas units by blending the width and height ratios in log space.
 */
#include "zorvik/ui/DesignCanvas.h"

#include <cmath>

#include "engine/object/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

float DesignCanvas::scaleOf(const engine::SceneObject& object) {
  const auto* canvas = object.getComponentInParent<engine::ui::Canvas>();
  if (!canvas || canvas->scaleMode != engine::ui::Canvas::ScaleMode::ScaleWithScreenSize) return 1;
  // The same blend of width and height the canvas uses to fit a window.
  const float w = std::log2(canvas->referenceResolution.x / kWidth);
  const float h = std::log2(canvas->referenceResolution.y / kHeight);
  const float m = canvas->matchWidthOrHeight;
  // A 1080 x 1920 reference gives w = h = 1, so the scale is 2 for every match value and size 20
  // becomes 40.
  const float scale = std::exp2(w + (h - w) * m);
  // A zero or negative reference size ends here as 1.
  return std::isfinite(scale) && scale > 0 ? scale : 1;
}

int DesignCanvas::fontSize(const engine::ui::Text& text, int designSize) {
  return static_cast<int>(std::lround(static_cast<float>(designSize) * scaleOf(text.object())));
}
