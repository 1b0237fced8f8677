/*
 * Turns a height into a chapter look and supplies the tints that go with it. For heights from 0
 * up, bandAt and heldChapter split the range between them: inside a band the caller blends two
 * looks, outside it holds one. chapterAt instead picks a whole chapter with no blend, for setting
 * a look in one go. The answers rely on the bands ascending without overlap.
 */
#include "zorvik/map/MapTheme.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/render/RenderEnvironment.h"
#include "engine/render/RenderSettings.h"

std::optional<int> MapThemeBands::chapterAt(float y, float top) const {
  if (y < 0 || y >= top) return std::nullopt;
  int chapter = 1;
  // The last start reached wins, so the look changes at the beginning of a band: 1000 passes 410
  // and 925 and gives chapter 3.
  for (int i = 0; i < 4; ++i)
    if (y >= start[i]) chapter = i + 2;
  return chapter;
}

std::optional<MapThemeBands::Blend> MapThemeBands::bandAt(float y) const {
  for (int i = 0; i < 4; ++i)
    if (y >= start[i] && y < end[i]) {
      const float span = end[i] - start[i];
      // At 1000, in the band from 925 to 1030, this is 75 / 105, about 0.71, returned with k = 3.
      const float f = span != 0 ? std::clamp((y - start[i]) / span, 0.0f, 1.0f) : 0.0f;
      return Blend{i + 2, f};
    }
  return std::nullopt;
}

std::optional<int> MapThemeBands::heldChapter(float y) const {
  if (y < 0) return std::nullopt;
  if (y < start[0]) return 0;
  // The result is a zero-based look index, not a chapter number: 600 lies between 530 and 925 and
  // gives 1, chapter 2's look.
  for (int i = 0; i < 3; ++i)
    if (y >= end[i] && y < start[i + 1]) return i + 1;
  if (y >= end[3]) return 4;
  return std::nullopt;
}

std::array<engine::Color, 5> MapTheme::defaultTints() {
  auto c = [](float r, float g, float b, float a) {
    return engine::Color{r / 255, g / 255, b / 255, a / 255};
  };
  return {c(128, 128, 128, 128), c(116, 108, 76, 128), c(75, 75, 75, 128), c(30, 30, 30, 128),
          c(50, 50, 50, 128)};
}

engine::MaterialPtr MapTheme::skyMaterial(engine::World& world) {
  // The scene's own environment first: the renderer may still hold the previous scene's sky.
  for (engine::SceneObject* root : world.roots())
    if (auto* env = root->getComponentInChildren<engine::RenderEnvironment>(true))
      if (env->settings.skybox) return env->settings.skybox;
  if (auto* settings = world.service<engine::RenderSettings>()) return settings->skybox;
  return nullptr;
}

engine::Color MapTheme::blendTint(const engine::Color& a, const engine::Color& b, float f) {
  return engine::Color{a.r + f * (b.r - a.r), a.g + f * (b.g - a.g), a.b + f * (b.b - a.b),
                       a.a + f * (b.a - a.a)};
}

const char* MapTheme::loadedMessage(int chapter) {
  static const char* const kMessages[] = {"chapter 1 - theme loaded", "chapter 2 - theme loaded",
                                          "chapter 3 - theme loaded", "chapter 4 - theme loaded",
                                          "chapter 5 - theme loaded"};
  return chapter >= 1 && chapter <= 5 ? kMessages[chapter - 1] : "";
}
