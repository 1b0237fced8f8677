#pragma once
// Character classes the line breaker and the itemiser need. A deliberately small subset of
// the Unicode line-breaking rules: spaces, zero-width breaks, hyphens, ideographs and kana
// (breakable between any two), and the Japanese/Chinese punctuation that must not start or
// end a line.
namespace engine::text {

class CharClass {
 public:
  static bool isBreakingSpace(char32_t cp);   // a space a line may end at (not NBSP)
  static bool isZeroWidthBreak(char32_t cp);  // U+200B
  static bool isHyphen(char32_t cp);
  static bool isIdeographic(char32_t cp);  // Han, kana, CJK punctuation and full-width forms
  static bool noBreakBefore(char32_t cp);  // closing punctuation, small kana, prolonged mark
  static bool noBreakAfter(char32_t cp);   // opening brackets and quotes
  // Invisible characters a display form may carry (fillers, joiners, marks); they are not
  // drawn when a text is laid out in its stored visual order.
  static bool isInvisibleFormat(char32_t cp);
  static bool isMark(char32_t cp);  // combining: attaches to the preceding base
};

}  // namespace engine::text
