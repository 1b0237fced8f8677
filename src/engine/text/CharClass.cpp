/*
 * Sorts single code points into classes by fixed ranges and, for marks, by HarfBuzz's Unicode
 * data; the functions keep no state.
 */
#include "engine/text/CharClass.h"

#include <hb.h>

namespace engine::text {

bool CharClass::isBreakingSpace(char32_t cp) {
  // U+2007, the figure space, sits inside this range but does not allow a break.
  return cp == U' ' || cp == U'\t' || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A && cp != 0x2007) ||
         cp == 0x205F || cp == 0x3000;
}

bool CharClass::isInvisibleFormat(char32_t cp) {
  return (cp >= 0x200B && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2060 && cp <= 0x2069) ||
         cp == 0xFEFF || cp == 0x061C || cp == 0x00AD;
}

bool CharClass::isMark(char32_t cp) {
  switch (hb_unicode_general_category(hb_unicode_funcs_get_default(), cp)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
      return true;
    default:
      // The two joiners have the category Format, so the switch alone would miss them.
      return cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F);
  }
}

}  // namespace engine::text
