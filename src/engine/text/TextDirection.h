#pragma once
#include <cstdint>

namespace engine::text {

// How a text's stored order maps to the screen.
enum class TextDirection : uint8_t {
  Auto,         // display forms (Arabic presentation forms) as Visual, else bidi by first strong letter
  LeftToRight,  // bidi with a left-to-right base
  RightToLeft,  // bidi with a right-to-left base
  Visual,       // already in display order: drawn left to right, no reordering; right-to-left
                // content still aligns and wraps from the right
};

}  // namespace engine::text
