#pragma once
// The map's requests to the loading panel. When no loading panel is registered (a scene
// run on its own), the scene is loaded straight through the scene manager, logged, so the
// way into a level or back to the map still works.
#include <string>

class LoadingRequests {
 public:
  static void playLevel(int level);
  static void loadScene(const std::string& scene);
  static void createNewUser(const std::string& destination, const std::string& playerName);

 private:
  static void loadDirectly(const std::string& scene, const char* what);
};
