#pragma once
// The game's sizes (font sizes, slide distances) are given for a 540 x 960 portrait canvas;
// our interface canvases are laid out on a larger reference (1080 x 1920). These turn a
// design size into the units of the canvas an object sits on, so every text and slide
// keeps the proportions the design meant.
namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

class DesignCanvas {
 public:
  static constexpr float kWidth = 540;
  static constexpr float kHeight = 960;

  // Canvas units per design unit for the canvas above `object` (1 without a canvas).
  static float scaleOf(const engine::SceneObject& object);
  // A design font size in the text's canvas units, rounded.
  static int fontSize(const engine::ui::Text& text, int designSize);
};
