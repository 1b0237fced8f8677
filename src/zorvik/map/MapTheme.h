#pragma once
// The map's looks by height: which chapter a carrier height shows, the bands over which one
// chapter's tower material and sky tint blend into the next, and applying them. The moving
// and the standalone theme components share it; the fixed-camera variant reads the same
// bands with the signs turned round.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/Math.h"
#include "engine/render/Material.h"

namespace engine {
class World;
}

struct MapThemeBands {
  // Band k (k = 2..5) is the blend into chapter k: [start, end).
  std::array<float, 4> start{410, 925, 1440, 1935};
  std::array<float, 4> end{530, 1030, 1530, 2030};

  // The chapter (1..5) whose look is applied at once for height y, below `top`; none outside.
  std::optional<int> chapterAt(float y, float top) const;
  // Band k and the blend fraction when y lies inside one.
  struct Blend {
    int k;
    float f;
  };
  std::optional<Blend> bandAt(float y) const;
  // The chapter held outside the bands (index into the five looks), none inside one.
  std::optional<int> heldChapter(float y) const;
};

class MapTheme {
 public:
  static constexpr const char* kTint = "_Tint";
  // The five sky tints, chapters 1 to 5.
  static std::array<engine::Color, 5> defaultTints();
  // The world's sky material: the renderer's, else the scene's environment.
  static engine::MaterialPtr skyMaterial(engine::World& world);
  static engine::Color blendTint(const engine::Color& a, const engine::Color& b, float f);
  static const char* loadedMessage(int chapter);
};
