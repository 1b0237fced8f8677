/*
 * Picks the folder for the game's persistent data from the environment and creates folders on
 * request, reporting failure through the return value and the log.
 */
#include "engine/storage/Paths.h"

#include "engine/log/Log.h"

#include <cstdlib>
#include <filesystem>

namespace engine {

std::string Paths::defaultPersistentDataPath() {
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zorvik";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/zorvik";
  return "./zorvik-data";
}

bool Paths::ensureFolder(const std::string& path) {
  std::error_code ec;
  // A folder that already exists sets no error, so repeated calls succeed.
  std::filesystem::create_directories(path, ec);
  if (ec) {
    log::error("Paths: cannot create folder {}: {}", path, ec.message());
    return false;
  }
  return true;
}

}  // namespace engine
