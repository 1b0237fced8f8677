#pragma once
// A handle to a loaded face in a FontLibrary plus the synthetic-bold flag for faces that
// have no bold cut (fontconfig's "embolden"). Faces are never unloaded while their
// library lives, so the index stays valid; an empty handle is `face == kNoFace`.
#include <cstdint>

namespace engine::text {

struct FontRef {
  static constexpr uint32_t kNoFace = UINT32_MAX;
  uint32_t face = kNoFace;
  bool embolden = false;

  bool valid() const { return face != kNoFace; }
  friend bool operator==(const FontRef&, const FontRef&) = default;
};

}  // namespace engine::text
