/*
 * Turns typed text into a name fit to store or a reason to refuse it, and matches names against
 * the test ids. The order in the check matters: text is cleaned and cut first, its length is
 * judged with the surrounding white space still counted, and only then is it trimmed. Nothing is
 * kept between calls.
 */
#include "zorvik/data/PlayerNameRules.h"

#include "engine/text/Utf8.h"

using engine::text::Utf8;

namespace {

bool isWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// C0 and C1 controls other than the white space above: never part of a name.
bool isControl(char32_t c) { return (c < 0x20 || (c >= 0x7F && c <= 0x9F)) && !isWhiteSpace(c); }

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

const char* PlayerNameRules::Result::errorKey() const {
  switch (verdict) {
    case Verdict::Empty:
      return "dKey_msgTxt_pleaseEnterYourName";
    case Verdict::TooShort:
      return "dKey_msgTxt_nameIsTooShort";
    case Verdict::Accepted:
      break;
  }
  return "";
}

std::string PlayerNameRules::cleaned(std::string_view input) {
  const Utf8::Decoded decoded = Utf8::decode(input);
  std::u32string kept;
  for (char32_t c : decoded.codepoints) {
    // U+FFFD goes only when the decoder reports malformed input; in valid text it is a character
    // of the input and stays.
    if (c == 0xFFFD && !decoded.valid) continue;
    if (isControl(c)) continue;
    // Counted on kept characters, so dropped ones do not use up the limit.
    if (static_cast<int>(kept.size()) == kMaxCodePoints) break;
    kept.push_back(c);
  }
  return Utf8::encode(kept);
}

int PlayerNameRules::codePoints(std::string_view utf8) {
  return static_cast<int>(Utf8::decode(utf8).codepoints.size());
}

std::string PlayerNameRules::trimmed(std::string_view utf8) {
  const std::u32string cps = Utf8::decode(utf8).codepoints;
  std::size_t from = 0, to = cps.size();
  while (from < to && isWhiteSpace(cps[from])) ++from;
  while (to > from && isWhiteSpace(cps[to - 1])) --to;
  return Utf8::encode(std::u32string_view(cps).substr(from, to - from));
}

PlayerNameRules::Result PlayerNameRules::check(std::string_view input) {
  const std::string typed = cleaned(input);
  const int length = codePoints(typed);
  Result r;
  // Four spaces pass this test and then trim to nothing, giving Empty; three spaces fail it and
  // give TooShort.
  if (length > kTooShortCodePoints) {
    r.name = trimmed(typed);
    r.verdict = r.name.empty() ? Verdict::Empty : Verdict::Accepted;
    if (!r.name.empty()) return r;
    r.name.clear();
    return r;
  }
  r.verdict = length == 0 ? Verdict::Empty : Verdict::TooShort;
  return r;
}

bool PlayerNameRules::isTestingPlayer(const std::vector<testingPlayerClass>& testers, std::string_view name) {
  for (const testingPlayerClass& t : testers) {
    // Sizes are compared in bytes, which also keeps the loop's index inside both texts.
    if (!t.enabled || t.id.empty() || t.id.size() != name.size()) continue;
    bool same = true;
    for (std::size_t i = 0; i < name.size() && same; ++i) same = asciiLower(t.id[i]) == asciiLower(name[i]);
    if (same) return true;
  }
  return false;
}
