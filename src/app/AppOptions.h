#pragma once
// Command-line flags of the game binary (README lists them for players).
#include <optional>
#include <string>
#include <vector>

namespace app {

struct AppOptions {
  bool headless = false;
  bool showVersion = false;
  bool showHelp = false;
  std::optional<int> frames;      // stop after N frames
  std::optional<double> seconds;  // stop after S seconds of game time
  std::string dataDir;            // persistent data folder (default under $XDG_DATA_HOME)
  std::string assetsDir;          // streaming-assets folder (default: the installed assets)
  std::string scene;              // first scene (default: the first of the build list)
  std::optional<int> level;       // development: open "Level_<N>" directly
  std::string levelFile;          // play this level file ("Level_<N>.json", anywhere)
  bool replay = false;            // play the level's recorded solution instead of the player
  std::string screenshotFile;     // write a PNG of frame `screenshotFrame`
  int screenshotFrame = 60;       // counted from 1
  bool fullscreen = false;
  std::string contentDir;                       // the content server's folder (default: the built one)
  std::string language;                         // development: a language chosen before the boot
  std::optional<int> playRequest;               // development: open "Level_<N>" from the world map
  std::vector<std::string> assetDeliveryFlags;  // --asset-delivery=..., for the store stand-ins
  bool stats = false;                           // show the stats display from the start (F3 toggles it)
  // The phone services' stand-ins: "--ads=fails", "--referrer=TEXT", "--dev", ... as
  // PlatformSettings::applyFlag takes them.
  std::vector<std::string> standInFlags;
};

struct ParseResult {
  AppOptions options;
  std::string error;  // non-empty: the flags were wrong
};

ParseResult parseArguments(const std::vector<std::string>& args);
// The frame after which the run ends by itself: --frames; else, for a screenshot run with
// no --seconds, the screenshot's frame; else none.
std::optional<int> lastFrame(const AppOptions& options);
std::string usageText();

}  // namespace app
