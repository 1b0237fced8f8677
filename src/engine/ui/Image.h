#pragma once
// A coloured or textured rectangle, optionally with rounded corners (drawn as geometry, so
// no generated texture is needed) and a fill amount that shows only part of it: cut
// horizontally, vertically or as a clock sweep (progress bars, stars, timers).
#include <cstdint>
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
  ZK_COMPONENT(Image)

 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
  // 2 top, 3 left (where the sweep starts).
  std::uint32_t sprite = 0;  // image id of the renderer's texture cache; 0 draws flat colour
  std::string spriteName;    // resolved to an id through the interface system when set
  float cornerRadius = 0;    // own units; 0 gives sharp corners
  int cornerSegments = 6;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;

  static void describe(ComponentTypeBuilder<Image>& type);

 protected:
  void drawShape(DrawContext& ctx, const Color& color, Vec2 offset) override;

 private:
  std::uint32_t spriteId(UiSystem* ui);
  std::string resolvedName_;
  std::uint32_t resolvedId_ = 0;
};

}  // namespace engine::ui
