#pragma once
// What a text widget asks the layout for: a text in a rectangle with its font and
// paragraph settings. Coordinates are pixels with y growing downwards.
#include <string>

#include "engine/text/FontRole.h"
#include "engine/text/Rgba8.h"
#include "engine/text/TextDirection.h"

namespace engine::text {

enum class HAlign : uint8_t {
  Natural,  // left for left-to-right paragraphs, right for right-to-left ones
  Left,
  Center,
  Right,
};

enum class VAlign : uint8_t { Top, Middle, Bottom };

struct TextRect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

struct BestFit {
  bool enabled = false;
  int minSize = 10;  // px; used when even this does not fit
  int maxSize = 40;  // px; the largest size tried
};

struct TextBlock {
  std::string text;  // UTF-8; '\n' starts a new paragraph
  TextRect rect;
  FontRole role = FontRole::DefaultBold;
  int sizePx = 24;
  bool bold = false;
  Rgba8 color;
  HAlign hAlign = HAlign::Natural;
  VAlign vAlign = VAlign::Top;
  float lineSpacing = 1.0f;  // multiple of the font's line height
  bool wrap = true;
  BestFit bestFit;
  TextDirection direction = TextDirection::Auto;
};

}  // namespace engine::text
