/*
 * Converts between UTF-8 and code points. One strict sequence reader serves decoding, validation
 * and sanitising, so all three agree on what is malformed. After a malformed byte, decoding and
 * sanitising emit one U+FFFD, move on a single byte and try again from there.
 */
#include "engine/text/Utf8.h"

namespace engine::text {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";

// The well-formed sequence starting at bytes[i]: its length and code point, or length 0
// when it is malformed (bad lead or continuation bytes, overlongs, surrogates, values
// above U+10FFFF, or cut off by the end).
struct Sequence {
  size_t length = 0;
  char32_t codepoint = 0;
};

// The index must be below the size, because the lead byte is read before any length check.
Sequence sequenceAt(std::string_view utf8, size_t i) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t size = utf8.size();
  const unsigned char lead = bytes[i];
  char32_t cp = 0;
  size_t length = 0;
  // Smallest code point that needs this length. C0 80 would decode to 0, below 0x80, and is
  // rejected as overlong.
  char32_t minimum = 0;
  if (lead < 0x80) {
    return {1, lead};
  } else if ((lead & 0xE0) == 0xC0) {
    cp = lead & 0x1F;
    length = 2;
    minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    cp = lead & 0x0F;
    length = 3;
    minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    cp = lead & 0x07;
    length = 4;
    minimum = 0x10000;
  } else {
    return {};
  }
  if (i + length > size) return {};
  for (size_t k = 1; k < length; ++k) {
    const unsigned char next = bytes[i + k];
    if ((next & 0xC0) != 0x80) return {};
    // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    cp = (cp << 6) | (next & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {length, cp};
}

}  // namespace

Utf8::Decoded Utf8::decode(std::string_view utf8) {
  Decoded out;
  // Every step consumes at least one byte and adds one entry, so the byte count is an upper bound.
  out.codepoints.reserve(utf8.size());
  out.byteOffsets.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const Sequence s = sequenceAt(utf8, i);
    out.byteOffsets.push_back(static_cast<uint32_t>(i));
    if (s.length) {
      out.codepoints.push_back(s.codepoint);
      i += s.length;
    } else {
      out.codepoints.push_back(kReplacement);
      out.valid = false;
      // Skipping one byte keeps valid text that follows a cut-off sequence: E2 82 41 gives two
      // U+FFFD and then "A".
      i += 1;
    }
  }
  return out;
}

bool Utf8::isValid(std::string_view utf8) {
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = sequenceAt(utf8, i).length;
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string Utf8::sanitized(std::string_view utf8) {
  std::string out;
  // Only a starting size, since a malformed byte grows to three.
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = sequenceAt(utf8, i).length;
    if (length == 0) {
      out += kReplacementUtf8;
      i += 1;
    } else {
      out.append(utf8.substr(i, length));
      i += length;
    }
  }
  return out;
}

// Surrogates and values above U+10FFFF are written as U+FFFD, so the appended bytes are well
// formed.
void Utf8::append(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // For U+00E9 this writes C3 and the next line A9.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string Utf8::encode(std::u32string_view codepoints) {
  std::string out;
  out.reserve(codepoints.size());
  for (char32_t cp : codepoints) append(out, cp);
  return out;
}

}  // namespace engine::text
