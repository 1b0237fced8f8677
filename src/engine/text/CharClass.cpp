#include "engine/text/CharClass.h"

#include <hb.h>

#include <algorithm>
#include <iterator>

namespace engine::text {

namespace {

bool inList(char32_t cp, const char32_t* begin, const char32_t* end) {
  return std::find(begin, end, cp) != end;
}

constexpr char32_t kNoStart[] = {
    U')',      U']',      U'}',      U',',      U'.',      U'!',      U'?',      U':',      U';',
    U'%',      U'\u2019', U'\u201D', U'\u3001', U'\u3002', U'\uFF0C', U'\uFF0E', U'\u30FB', U'\uFF1A',
    U'\uFF1B', U'\uFF1F', U'\uFF01', U'\u30FC', U'\u300D', U'\u300F', U'\uFF09', U'\uFF3D', U'\uFF5D',
    U'\u3015', U'\u3009', U'\u300B', U'\u3011', U'\u3019', U'\u3017', U'\u309D', U'\u309E', U'\u30FD',
    U'\u30FE', U'\u3005', U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049', U'\u3063', U'\u3083',
    U'\u3085', U'\u3087', U'\u308E', U'\u30A1', U'\u30A3', U'\u30A5', U'\u30A7', U'\u30A9', U'\u30C3',
    U'\u30E3', U'\u30E5', U'\u30E7', U'\u30EE', U'\u30F5', U'\u30F6',
};
constexpr char32_t kNoEnd[] = {
    U'(',      U'[',      U'{',      U'\u2018', U'\u201C', U'\u300C', U'\u300E', U'\uFF08',
    U'\uFF3B', U'\uFF5B', U'\u3014', U'\u3008', U'\u300A', U'\u3010', U'\u3018', U'\u3016',
};

}  // namespace

bool CharClass::isBreakingSpace(char32_t cp) {
  return cp == U' ' || cp == U'\t' || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A && cp != 0x2007) ||
         cp == 0x205F || cp == 0x3000;
}

bool CharClass::isZeroWidthBreak(char32_t cp) { return cp == 0x200B; }

bool CharClass::isHyphen(char32_t cp) { return cp == U'-' || cp == 0x2010 || cp == 0x2013; }

bool CharClass::isIdeographic(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x2FFF) ||  // radicals
         (cp >= 0x3000 && cp <= 0x30FF) ||  // CJK punctuation, hiragana, katakana
         (cp >= 0x31F0 && cp <= 0x31FF) ||  // katakana extension
         (cp >= 0x3400 && cp <= 0x4DBF) ||  // Han extension A
         (cp >= 0x4E00 && cp <= 0x9FFF) ||  // Han
         (cp >= 0xF900 && cp <= 0xFAFF) ||  // compatibility ideographs
         (cp >= 0xFF00 && cp <= 0xFF60) ||  // full-width forms
         (cp >= 0x20000 && cp <= 0x3FFFF);  // supplementary ideographs
}

bool CharClass::noBreakBefore(char32_t cp) { return inList(cp, std::begin(kNoStart), std::end(kNoStart)); }

bool CharClass::noBreakAfter(char32_t cp) { return inList(cp, std::begin(kNoEnd), std::end(kNoEnd)); }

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
      return cp == 0x200C || cp == 0x200D || (cp >= 0xFE00 && cp <= 0xFE0F);
  }
}

}  // namespace engine::text
