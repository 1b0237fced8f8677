/*
 * Parses the two JSON forms that several codecs share: fixed-length number lists and colours. A
 * failure returns false and leaves its reason in error.
 */
#include "engine/object/FieldCodec.h"

#include <cstdlib>

namespace engine::detail {

bool readFloats(const nlohmann::json& j, float* out, int count, std::string& error) {
  if (!j.is_array() || static_cast<int>(j.size()) != count) {
    error = "expected a list of " + std::to_string(count) + " numbers";
    return false;
  }
  for (int i = 0; i < count; ++i) {
    if (!j[i].is_number()) {
      error = "expected a list of " + std::to_string(count) + " numbers";
      return false;
    }
    if (!numberFits<float>(j[i])) {
      error = "the number " + j[i].dump() + " is out of range";
      return false;
    }
    // Elements are stored as they pass, so a failure at a later one leaves out partly filled;
    // callers pass a local buffer and copy it only on success.
    out[i] = j[i].get<float>();
  }
  return true;
}

bool readColor(const nlohmann::json& j, Color& out, std::string& error) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      char* end = nullptr;
      const unsigned long v = std::strtoul(s.c_str() + 1, &end, 16);
      if (end && *end == '\0') {
        const bool alpha = s.size() == 9;
        // With eight digits the lowest byte is alpha and is shifted away: "#FF800080" gives rgb
        // 0xFF8000 and alpha 0x80, about 0.5.
        const unsigned long rgb = alpha ? v >> 8 : v;
        out = Color(((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
                    alpha ? (v & 0xff) / 255.0f : 1.0f);
        return true;
      }
    }
    error = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"";
    return false;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // The fourth entry stays 1, so a three-number colour is opaque.
    float v[4] = {1, 1, 1, 1};
    if (!readFloats(j, v, static_cast<int>(j.size()), error)) return false;
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
  }
  error = "expected a colour";
  return false;
}

}  // namespace engine::detail
