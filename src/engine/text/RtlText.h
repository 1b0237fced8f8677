#pragma once
// The game's right-to-left facility: decides whether a text reads right to left and turns
// it into its display form, i.e. Arabic presentation forms in visual (left-to-right
// storage) order, as FriBidi's Arabic shaping produces them. Texts handed to widgets in
// this form are drawn as they stand by TextLayout (no second reordering).
#include <string>
#include <string_view>

namespace engine::text {

class RtlText {
 public:
  // True when the text holds at least one strong right-to-left letter (Arabic, Hebrew,
  // Syriac, Thaana, N'Ko ...). Digits and punctuation alone do not count.
  static bool isRightToLeft(std::string_view utf8);

  // The display form of a right-to-left text; any other text is returned unchanged.
  // Each line (split at '\n') is a paragraph of its own with a right-to-left base
  // direction. Ligatures leave FriBidi's zero-width filler U+FEFF in place of the
  // absorbed letter, exactly as FriBidi gives it; the layout skips such fillers.
  static std::string toDisplayForm(std::string_view utf8);

  // True when the text already holds Arabic presentation forms, which only a display
  // form (or a text typed that way) contains; the layout then keeps its order as is.
  static bool isDisplayForm(std::string_view utf8);
};

}  // namespace engine::text
