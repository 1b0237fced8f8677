#include "app/AppOptions.h"

#include <charconv>

#include "platform/PlatformSettings.h"

namespace app {

namespace {

// Succeeds only when the whole text is the number: "12x" stops after two of three characters and
// is refused. The output may already hold 12 by then, so callers use it only after true.
template <class T>
bool parseNumber(const std::string& text, T& out) {
  if constexpr (std::is_floating_point_v<T>) {
    try {
      std::size_t used = 0;
      // stod throws on text with no number and on one out of range; the catch below turns both
      // into false.
      out = static_cast<T>(std::stod(text, &used));
      return used == text.size();
    } catch (...) {
      return false;
    }
  } else {
    // from_chars takes no leading space or plus sign, so " 5" and "+5" are refused, and a number
    // too large for T comes back as an error code.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
  }
}

}  // namespace

// Written by hand apart from parseArguments: a new flag needs a line here and a branch there.
std::string usageText() {
  return "usage: zorvik [flags]\n"
         "  --headless             no window and no sound; the virtual clock drives time\n"
         "  --frames N             stop after N frames\n"
         "  --seconds S            stop after S seconds of game time\n"
         "  --data-dir DIR         keep the save file, settings and log in DIR\n"
         "  --assets DIR           read game data from DIR (the streaming-assets folder)\n"
         "  --scene NAME           start in scene NAME instead of the first built-in scene\n"
         "  --level N              development: open level N directly\n"
         "  --level-file FILE      play the level in FILE (named Level_<N>.json; templates\n"
         "                         in a templates folder beside it are used first)\n"
         "  --replay               with --level or --level-file: plays the level's recorded\n"
         "                         solution (Escape hands the level over); a new player's\n"
         "                         record in a folder of its own, the save is not touched\n"
         "  --screenshot FILE      write a PNG of one frame to FILE and stop there\n"
         "                         (unless --frames or --seconds say when to stop)\n"
         "  --screenshot-frame N   which frame to capture (default 60)\n"
         "  --fullscreen           start full screen (F11 toggles)\n"
         "  --content DIR          the content server's folder (default: the built content)\n"
         "  --language NAME        development: the interface language, chosen before the boot\n"
         "  --play-request N       development: open level N from the world map once it shows\n"
         "  --asset-delivery=MODE  the store stand-ins answer, fail or stay silent\n"
         "  --asset-delivery-delay=S  their answers come after S seconds\n"
         "  --stats                show frame time, CPU, draw calls and the log (F3 toggles)\n"
         "  --dev                  development build: SDK debug logging, development content\n"
         "  --game-services=MODE   the phone services' stand-ins answer, fail or stay silent\n"
         "  --ads=MODE, --analytics=MODE, --remote-config=MODE, --notifications=MODE,\n"
         "  --review=MODE          (MODE: answers, fails or silent)\n"
         "  --<stand-in>-delay=S   seconds before that stand-in answers\n"
         "  --remote-config-source=ADDRESS   file:// or http:// remote configuration\n"
         "  --referrer TEXT        the install referrer\n"
         "  --deeplink URL         the link the game was launched with\n"
         "  --open-notification ID the game was opened from that notification\n"
         "  --version              print the version and exit\n"
         "  --help                 print this text\n";
}

ParseResult parseArguments(const std::vector<std::string>& args) {
  ParseResult result;
  AppOptions& o = result.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as it is, even one that starts with dashes, and moves i past it so
    // that the loop does not read it as a flag. With nothing left it sets the error and leaves the
    // output alone.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        result.error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--version") {
      o.showVersion = true;
    } else if (a == "--help" || a == "-h") {
      o.showHelp = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--replay") {
      o.replay = true;
    } else if (a == "--stats") {
      o.stats = true;
    } else if (a == "--frames") {
      int n = 0;
      // The lambda has set the error by now; break leaves the argument loop, not just this branch.
      if (!value(v)) break;
      // 0 is allowed here, while the flags that take a level or a frame number start from 1.
      if (!parseNumber(v, n) || n < 0) {
        result.error = "--frames needs a whole number >= 0, not \"" + v + "\"";
        break;
      }
      o.frames = n;
    } else if (a == "--seconds") {
      double s = 0;
      if (!value(v)) break;
      if (!parseNumber(v, s) || s < 0) {
        result.error = "--seconds needs a number >= 0, not \"" + v + "\"";
        break;
      }
      o.seconds = s;
    } else if (a == "--level") {
      int n = 0;
      if (!value(v)) break;
      if (!parseNumber(v, n) || n < 1) {
        result.error = "--level needs a level number from 1, not \"" + v + "\"";
        break;
      }
      o.level = n;
    } else if (a == "--screenshot-frame") {
      int n = 0;
      if (!value(v)) break;
      if (!parseNumber(v, n) || n < 1) {
        result.error = "--screenshot-frame needs a frame number from 1, not \"" + v + "\"";
        break;
      }
      o.screenshotFrame = n;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) break;
    } else if (a == "--assets") {
      if (!value(o.assetsDir)) break;
    } else if (a == "--scene") {
      if (!value(o.scene)) break;
    } else if (a == "--screenshot") {
      if (!value(o.screenshotFile)) break;
    } else if (a == "--level-file") {
      if (!value(o.levelFile)) break;
    } else if (a == "--content") {
      if (!value(o.contentDir)) break;
    } else if (a == "--language") {
      if (!value(o.language)) break;
    } else if (a == "--play-request") {
      int n = 0;
      if (!value(v)) break;
      if (!parseNumber(v, n) || n < 1) {
        result.error = "--play-request needs a level number from 1, not \"" + v + "\"";
        break;
      }
      o.playRequest = n;
    } else if (a.rfind("--asset-delivery", 0) == 0) {
      o.assetDeliveryFlags.push_back(a);
    } else if (a == "--referrer" || a == "--deeplink" || a == "--open-notification" ||
               a == "--remote-config-source") {
      if (!value(v)) break;
      // Two arguments become one, "--referrer" and "TEXT" giving "--referrer=TEXT", the same form
      // as the flags kept by the next branch.
      o.standInFlags.push_back(a + "=" + v);
    } else if (PlatformSettings::isStandInFlag(a.substr(0, a.find('=')))) {
      if (a != "--dev" && a.find('=') == std::string::npos) {
        result.error = a + " needs =VALUE";
        break;
      }
      o.standInFlags.push_back(a);
    } else {
      result.error = "unknown flag \"" + a + "\"";
      break;
    }
  }
  // The error must still be empty, so that a message from the loop is not replaced by this one.
  if (result.error.empty() && !o.levelFile.empty() && (o.level || !o.scene.empty()))
    result.error = "--level-file names the first scene itself; leave out --level and --scene";
  // main reads the level number without a test when a replay has no level file; this check is what
  // makes sure there is one.
  if (result.error.empty() && o.replay && !o.level && o.levelFile.empty())
    result.error = "--replay plays a level's recorded solution: give --level N or --level-file FILE";
  return result;
}

// Tests whether --frames was given, not its value, so 0 counts as given. A screenshot with no
// other limit ends at frame 60 by default; with --seconds 5 there is no last frame and the time
// ends the run. With --frames 10 the result is 10, and a picture due at frame 60 is never reached.
std::optional<int> lastFrame(const AppOptions& options) {
  if (options.frames) return options.frames;
  if (!options.screenshotFile.empty() && !options.seconds) return options.screenshotFrame;
  return std::nullopt;
}

}  // namespace app
