#pragma once
// Character classes the line breaker and the itemiser need beyond what the Unicode line
// breaking algorithm (libunibreak) tells: which spaces hang past a line's end, and which
// characters draw nothing or attach to the one before.
namespace engine::text {

class CharClass {
 public:
  static bool isBreakingSpace(char32_t cp);  // a space a line may end at (not NBSP)
  // Invisible characters a display form may carry (fillers, joiners, marks); they are not
  // drawn when a text is laid out in its stored visual order.
  static bool isInvisibleFormat(char32_t cp);
  static bool isMark(char32_t cp);  // combining: attaches to the preceding base
};

}  // namespace engine::text
