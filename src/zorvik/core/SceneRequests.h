#pragma once
// The scene changes the panels ask for: the map, the current level again, a given level.
// They go through the loading panel; a game without one (a level tool's interface) loads
// the scene directly (logged), sliding the displays out and back in as the loading panel
// does and resetting the lives lost in the level for a level request. A level is never
// opened without a life: the lives dialog opens instead, remembering the level.
#include <string>

class Game_Manager;

class SceneRequests {
 public:
  static constexpr const char* kWorldMap = "World_Map";
  // A quarter of a second of real time lets the panel's close animation begin first.
  static constexpr double kLoadDelaySeconds = 0.25;

  static void goHome(Game_Manager& manager, bool adWatched);
  static void reloadCurrentLevel(Game_Manager& manager);
  static void playLevel(Game_Manager& manager, int levelNumber);
  // The scene of a level ("Level_3").
  static std::string sceneFor(int levelNumber);

 private:
  static void load(Game_Manager& manager, const std::string& scene, bool level);
};
