#pragma once
// The root of an interface: a rectangle the size of the window measured in canvas units.
// With ScaleWithScreenSize a canvas unit is a pixel of the reference resolution (a phone
// in portrait, 1080 x 1920), scaled to the window by matching its width, its height or a
// logarithmic blend of both, so a layout authored once fits every window.
// Canvases draw in sortOrder (higher on top); inside one, later siblings draw on top.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Math.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas : public Component {
  ZK_COMPONENT(Canvas)

 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // 0 matches width, 1 height, in between a blend
  float scaleFactor = 1;         // ConstantPixelSize only
  int sortOrder = 0;

  static void describe(ComponentTypeBuilder<Canvas>& type);

  // The window this canvas covers, in pixels; set by the interface system every layout.
  void setScreenSize(Vec2 pixels);
  Vec2 screenSize() const { return screen_; }
  // Screen pixels per canvas unit.
  float scale() const;
  // The canvas rectangle in its own space, centred on the origin.
  Rect rootRect() const;
  // Canvas space (y up, origin at the centre) to window pixels (y down, origin top-left).
  Mat4 canvasToScreen() const;

  void onEnable() override;
  void onDisable() override;

 private:
  Vec2 screen_{1080, 1920};
};

}  // namespace engine::ui
