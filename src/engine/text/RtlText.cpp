/*
 * Decodes UTF-8, classifies code points by their FriBidi type, and converts texts with a strong
 * right-to-left letter line by line into shaped, visually ordered text. That one letter anywhere
 * sends all lines through the conversion, including purely Latin ones. Converted letters are still
 * strong right-to-left, so converting a display form again would reorder it again; isDisplayForm()
 * tells the two apart.
 */
#include "engine/text/RtlText.h"

#include <fribidi.h>

#include <utility>
#include <vector>

#include "engine/log/Log.h"
#include "engine/text/Utf8.h"

namespace engine::text {

namespace {

bool isStrongRtl(char32_t cp) {
  const FriBidiCharType type = fribidi_get_bidi_type(cp);
  return type == FRIBIDI_TYPE_RTL || type == FRIBIDI_TYPE_AL;
}

// The Arabic Presentation Forms A and B ranges. The second stops at U+FEFC, so the filler U+FEFF
// alone does not mark a display form.
bool isPresentationForm(char32_t cp) {
  return (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFC);
}

// One paragraph through FriBidi: levels, Arabic joining and shaping, then reordering.
std::u32string shapeLine(std::u32string logical) {
  // A Windows line end keeps its carriage return at the end instead of having it moved.
  if (!logical.empty() && logical.back() == U'\r') {
    // The recursion shapes the rest and puts the carriage return back last; a line holding nothing
    // else ends at the empty check below.
    logical.pop_back();
    return shapeLine(std::move(logical)) + U'\r';
  }
  if (logical.empty()) return logical;
  const auto length = static_cast<FriBidiStrIndex>(logical.size());
  // FriBidi edits this copy in place, so logical is still intact for the failure returns.
  std::vector<FriBidiChar> str(logical.begin(), logical.end());
  std::vector<FriBidiCharType> types(str.size());
  std::vector<FriBidiBracketType> brackets(str.size());
  std::vector<FriBidiLevel> levels(str.size());
  std::vector<FriBidiArabicProp> arabic(str.size());

  fribidi_get_bidi_types(str.data(), length, types.data());
  fribidi_get_bracket_types(str.data(), length, types.data(), brackets.data());
  // The base is fixed, not detected, so a line "abc!" comes out as "!abc".
  FriBidiParType base = FRIBIDI_PAR_RTL;
  const FriBidiLevel maxLevel =
      fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data());
  // The return value is the highest level plus one; 0 means failure.
  if (maxLevel == 0) {
    log::error("RtlText: FriBidi could not resolve the embedding levels; the text is kept as it is");
    return logical;
  }
  const FriBidiFlags flags = FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC;
  // Joining depends on the neighbours in logical order, so the letters get their forms before the
  // line is reordered. The default flags also mirror brackets in right-to-left runs.
  fribidi_get_joining_types(str.data(), length, arabic.data());
  fribidi_join_arabic(types.data(), length, levels.data(), arabic.data());
  fribidi_shape(flags, levels.data(), length, arabic.data(), str.data());
  if (fribidi_reorder_line(flags, types.data(), length, 0, base, levels.data(), str.data(), nullptr) == 0) {
    log::error("RtlText: FriBidi could not reorder a line; the text is kept as it is");
    return logical;
  }
  return std::u32string(str.begin(), str.end());
}

}  // namespace

bool RtlText::isRightToLeft(std::string_view utf8) {
  const Utf8::Decoded decoded = Utf8::decode(utf8);
  for (char32_t cp : decoded.codepoints) {
    if (isStrongRtl(cp)) return true;
  }
  return false;
}

bool RtlText::isDisplayForm(std::string_view utf8) {
  const Utf8::Decoded decoded = Utf8::decode(utf8);
  for (char32_t cp : decoded.codepoints) {
    if (isPresentationForm(cp)) return true;
  }
  return false;
}

std::string RtlText::toDisplayForm(std::string_view utf8) {
  const Utf8::Decoded decoded = Utf8::decode(utf8);
  if (!decoded.valid) log::warn("RtlText: malformed UTF-8 replaced by U+FFFD in \"{}\"", utf8);
  bool rtl = false;
  for (char32_t cp : decoded.codepoints) rtl = rtl || isStrongRtl(cp);
  if (!rtl) return std::string(utf8);

  std::u32string out;
  out.reserve(decoded.codepoints.size());
  std::u32string line;
  for (char32_t cp : decoded.codepoints) {
    // Splitting before the reordering keeps the lines in their order from top to bottom; only the
    // characters inside a line move.
    if (cp == U'\n') {
      out += shapeLine(line);
      out.push_back(U'\n');
      line.clear();
    } else {
      line.push_back(cp);
    }
  }
  // The last line has no newline to trigger its conversion; after a final newline it is empty and
  // adds nothing.
  out += shapeLine(line);
  return Utf8::encode(out);
}

}  // namespace engine::text
