#pragma once
// Names the level scenes must carry; every trigger and lookup of level play uses these.
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Collider;
class World;
}  // namespace engine

namespace level_names {

inline constexpr std::string_view kEgg = "The_Egg(Clone)";
inline constexpr std::string_view kBowlsPath = "Group/Bowls/Bowl_";
inline constexpr std::string_view kBowlWithColliders = "The_Bowl_With_Colliders";
inline constexpr std::string_view kCylinder = "Cylinder";
inline constexpr std::string_view kEggSpawnPoint = "eggSpawnPoint";
inline constexpr std::string_view kScenePrefix = "Level_";

// The level number of a scene named "Level_" + number: the text from character 6 on,
// parsed whole; nullopt for any other name.
std::optional<int> levelNumberOf(std::string_view sceneName);
// The integer after the first five characters of an object name ("Bowl_3" gives 3).
std::optional<int> bowlNumberOf(std::string_view objectName);
// The active scene's name ("" without a scene manager).
std::string activeSceneName(const engine::World& world);
// The colliding object is the player's egg.
bool isEgg(const engine::Collider& other);
// The colliding object carries exactly this name.
bool isNamed(const engine::Collider& other, std::string_view name);

}  // namespace level_names
