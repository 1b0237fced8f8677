/*
 * Converts between a key and its spelling through one table built from the key list, the key's
 * value being the index.
 */
#include "zorvik/services/Keys.h"

#include <array>

namespace {

constexpr std::array<std::string_view, kKeyCount> kNames = {
#define ZORVIK_TEXT_KEY_NAME(name) #name,
    ZORVIK_TEXT_KEYS(ZORVIK_TEXT_KEY_NAME)
#undef ZORVIK_TEXT_KEY_NAME
};

}  // namespace

std::string_view keyName(Keys key) {
  const auto i = static_cast<std::size_t>(key);
  // A negative value turns huge as size_t, so one comparison covers both ends.
  return i < kNames.size() ? kNames[i] : std::string_view{};
}

std::optional<Keys> keyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Keys>(i);
  return std::nullopt;
}
