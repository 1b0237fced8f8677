/*
 * Derives the interface root's size from the window and maps its space to window pixels.
 * setScreenSize stores the window, scale() works out the pixels per unit, and rootRect and
 * canvasToScreen both build on that scale, so their edges meet those of the window.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/object/World.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::describe(ComponentTypeBuilder<Canvas>& type) {
  type.enumField("scaleMode", &Canvas::scaleMode,
                 {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                  {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}})
      .field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("scaleFactor", &Canvas::scaleFactor)
      .field("sortOrder", &Canvas::sortOrder);
}

// At least one pixel each way keeps the logarithms and divisions below finite.
void Canvas::setScreenSize(Vec2 pixels) { screen_ = {std::max(pixels.x, 1.0f), std::max(pixels.y, 1.0f)}; }

float Canvas::scale() const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
  // Blending in log space keeps a 2x wider and 2x shorter window at scale 1 for match 0.5.
  const float logW = std::log2(screen_.x / referenceResolution.x);
  const float logH = std::log2(screen_.y / referenceResolution.y);
  const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // A 1080 x 960 window against 1080 x 1920 gives logs 0 and -1, so match 0.5 yields about 0.71.
  return std::exp2(logW + (logH - logW) * match);
}

Rect Canvas::rootRect() const {
  const float s = scale();
  const Vec2 size = screen_ / s;
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

Mat4 Canvas::canvasToScreen() const {
  const float s = scale();
  Mat4 m(1.0f);
  m = glm::translate(m, Vec3(screen_.x * 0.5f, screen_.y * 0.5f, 0));
  // The negative y turns the axis over: at 1080 x 1920 and scale 1, canvas point (0, 960) lands on
  // pixel (540, 0).
  m = glm::scale(m, Vec3(s, -s, 1));
  return m;
}

void Canvas::onEnable() {
  if (UiSystem* ui = world().service<UiSystem>()) ui->addCanvas(*this);
}

void Canvas::onDisable() {
  if (UiSystem* ui = world().service<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace engine::ui
