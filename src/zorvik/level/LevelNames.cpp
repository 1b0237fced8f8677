/*
 * Reads numbers out of scene and object names and compares collider names with the fixed ones.
 * Both number lookups cut off a prefix and share one strict parser, so a name with trailing text
 * has no number.
 */
#include "zorvik/level/LevelNames.h"

#include <charconv>

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"

namespace level_names {

namespace {
std::optional<int> parseWhole(std::string_view text) {
  int value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  if (text.empty()) return std::nullopt;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // The whole text must be used: "3" gives 3, while "3a", " 3" and a number too large for int give
  // nullopt. A minus sign is accepted.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}
}  // namespace

std::optional<int> levelNumberOf(std::string_view sceneName) {
  if (sceneName.size() <= kScenePrefix.size() || sceneName.substr(0, kScenePrefix.size()) != kScenePrefix)
    return std::nullopt;
  return parseWhole(sceneName.substr(kScenePrefix.size()));
}

std::optional<int> bowlNumberOf(std::string_view objectName) {
  if (objectName.size() <= 5) return std::nullopt;
  // The first five characters are skipped unchecked, so "Plate7" gives 7 just as "Bowl_7" does.
  return parseWhole(objectName.substr(5));
}

std::string activeSceneName(const engine::World& world) {
  auto* scenes = world.service<engine::SceneManager>();
  return scenes ? scenes->activeSceneName() : std::string();
}

bool isEgg(const engine::Collider& other) { return other.object().name() == kEgg; }

bool isNamed(const engine::Collider& other, std::string_view name) { return other.object().name() == name; }

}  // namespace level_names
