#pragma once
#include <string>

namespace engine {

// Where the game keeps its files. The persistent data folder holds the player's save,
// the settings store and the log; the streaming-assets folder is read-only game data.
struct Paths {
  std::string persistentDataPath;
  std::string streamingAssetsPath;

  // $XDG_DATA_HOME/zorvik, else ~/.local/share/zorvik.
  static std::string defaultPersistentDataPath();
  // Creates the folder (and its parents) if missing; false with a logged error otherwise.
  static bool ensureFolder(const std::string& path);
};

}  // namespace engine
