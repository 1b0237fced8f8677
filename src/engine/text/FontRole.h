#pragma once
// The fonts the game names. Each role is a preferred family plus a fallback chain that
// fontconfig orders by charset, so a glyph missing from the role's font comes from the
// next installed font that has it.
#include <cstdint>
#include <string_view>

namespace engine::text {

enum class FontRole : uint8_t {
  General,      // plain texts in English
  DefaultBold,  // localised texts in every other language
  Arabic,       // right-to-left texts
  BoldSans,     // a heavy sans for captions and numbers
};

inline constexpr int kFontRoleCount = 4;

std::string_view fontRoleName(FontRole role);

}  // namespace engine::text
