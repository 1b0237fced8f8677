/*
 * Works out a bidi level, a script and a font for every code point in separate passes, then cuts
 * the text wherever one of the three changes. The script pass has to precede the font pass, which
 * reads the neutral flags it sets. The runs cover the whole text without gaps and come out in
 * stored order; they are not reordered by level here.
 */
#include "engine/text/Itemizer.h"

#include <fribidi.h>

#include "engine/log/Log.h"
#include "engine/text/CharClass.h"

namespace engine::text {

namespace {

// Digits, punctuation and spaces are mostly Common and combining marks Inherited, so none of these
// should start a run of their own.
bool isRealScript(hb_script_t script) {
  return script != HB_SCRIPT_COMMON && script != HB_SCRIPT_INHERITED && script != HB_SCRIPT_UNKNOWN;
}

bool hasRtlContent(const std::u32string& text) {
  for (char32_t cp : text) {
    const FriBidiCharType type = fribidi_get_bidi_type(cp);
    if (type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL) return true;
  }
  return false;
}

// Levels for stored-order text; false if FriBidi failed (the text is then left to right).
bool bidiLevels(const std::u32string& text, TextDirection direction, std::vector<uint8_t>& levels,
                bool& rtl) {
  const auto length = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiChar> str(text.begin(), text.end());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> fl(text.size());
  fribidi_get_bidi_types(str.data(), length, types.data());
  fribidi_get_bracket_types(str.data(), length, types.data(), brackets.data());
  // FRIBIDI_PAR_ON lets the first strong letter decide. The call below overwrites base with the
  // direction it resolved, which is what rtl is read from.
  FriBidiParType base = direction == TextDirection::RightToLeft   ? FRIBIDI_PAR_RTL
                        : direction == TextDirection::LeftToRight ? FRIBIDI_PAR_LTR
                                                                  : FRIBIDI_PAR_ON;
  // The return value is the highest level plus one, so 0 can only mean failure.
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, fl.data()) == 0) {
    log::error("Itemizer: FriBidi could not resolve the embedding levels; laying out left to right");
    return false;
  }
  levels.assign(fl.begin(), fl.end());
  rtl = FRIBIDI_IS_RTL(base);
  return true;
}

}  // namespace

Itemizer::Result Itemizer::itemize(FontLibrary& fonts, const std::u32string& text, TextDirection direction,
                                   FontRole role, bool bold) {
  Result result;
  const size_t n = text.size();
  if (n == 0) return result;

  std::vector<uint8_t> levels(n, 0);
  // Levels stay 0, so direction never splits or reverses already ordered text; the flag still
  // tells the caller that it reads right to left.
  if (direction == TextDirection::Visual) {
    result.rightToLeft = hasRtlContent(text);
  } else if (!bidiLevels(text, direction, levels, result.rightToLeft)) {
    levels.assign(n, 0);
    result.rightToLeft = false;
  }

  // Scripts: neutrals take the script before them; leading neutrals the first real one.
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::vector<hb_script_t> scripts(n);
  std::vector<uint8_t> neutral(n);
  hb_script_t current = HB_SCRIPT_COMMON;
  for (size_t i = 0; i < n; ++i) {
    const hb_script_t s = hb_unicode_script(unicode, text[i]);
    neutral[i] = !isRealScript(s);
    if (!neutral[i]) current = s;
    scripts[i] = current;
  }
  // Latin is the fallback for a text without a real script, such as "123". In "(a1" the bracket is
  // still Common after the first pass and takes Latin from the "a", while the "1" has it already.
  hb_script_t first = HB_SCRIPT_LATIN;
  for (size_t i = 0; i < n; ++i) {
    if (!neutral[i]) {
      first = scripts[i];
      break;
    }
  }
  for (size_t i = 0; i < n && !isRealScript(scripts[i]); ++i) scripts[i] = first;

  // Fonts: marks, joiners and neutral characters stay with the previous font when it has them.
  std::vector<FontRef> faces(n);
  for (size_t i = 0; i < n; ++i) {
    const char32_t cp = text[i];
    if (i > 0 && (neutral[i] || CharClass::isMark(cp))) {
      const FontFace* prev = fonts.face(faces[i - 1]);
      // An invisible format character needs no glyph in the previous font, so it does not split
      // the run.
      if (prev != nullptr && (prev->hasGlyph(cp) || CharClass::isInvisibleFormat(cp))) {
        faces[i] = faces[i - 1];
        continue;
      }
    }
    faces[i] = fonts.fontFor(role, bold, cp);
  }

  Run run{0, 0, levels[0], scripts[0], faces[0]};
  for (size_t i = 1; i <= n; ++i) {
    // The extra step at i == n closes the last run, and testing it first keeps the arrays from
    // being read past their end. Levels 0, 0, 1 with equal script and font give [0, 2) and [2, 3).
    if (i == n || levels[i] != run.level || scripts[i] != run.script || !(faces[i] == run.font)) {
      run.end = static_cast<uint32_t>(i);
      result.runs.push_back(run);
      if (i < n) run = Run{static_cast<uint32_t>(i), 0, levels[i], scripts[i], faces[i]};
    }
  }
  return result;
}

}  // namespace engine::text
