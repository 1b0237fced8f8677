// zorvik-level: checks, solves and verifies level scenes headless on the virtual clock.
//   zorvik-level check  LEVEL   names, references and bowl parts
//   zorvik-level solve  LEVEL   searches tap timings until the end is reached; writes
//                               LEVEL.solution.json next to the level
//   zorvik-level verify LEVEL   replays the solution twice, loading the level again in
//                               the same session, and fails unless it wins the same way
//                               both times
//   zorvik-level difficulty LEVEL   the solution's tap windows and how many of a fixed
//                               set of random tap sequences win; the difficulty figure
//   zorvik-level shot   LEVEL OUT.png SECONDS   replays the solution for SECONDS and
//                               writes a picture of that moment
//   zorvik-level gallery [DOCS] the level gallery, DOCS/levels.md with pictures in DOCS/levels/
//   zorvik-level components     the reference of every component and its fields (Markdown)
// LEVEL is a level name ("Level_2", looked up in the levels folder) or a path to its file.
// Options: --templates DIR (extra template folder, searched first); --seed N (the seed of
// the level's random draws: solve records it in the solution, verify and shot replay with
// the recorded one unless given).
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ComponentReference.h"
#include "LevelCheck.h"
#include "LevelGallery.h"
#include "LevelSolver.h"
#include "engine/log/Log.h"
#include "engine/render/Renderer.h"
#include "zorvik/level/InputLog.h"
#include "zorvik/level/LevelSession.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: zorvik-level check|solve|verify|difficulty LEVEL [--templates DIR] [--seed N] [--runs N]\n"
    "       zorvik-level shot LEVEL OUT.png SECONDS [--templates DIR] [--seed N]\n"
    "       zorvik-level components\n"
    "       zorvik-level gallery [DOCS]\n"
    "LEVEL is a level name (Level_2, in the levels folder) or the path of its .json file.\n"
    "  check       names, references and bowl parts\n"
    "  solve       finds winning input and writes LEVEL.solution.json next to the level\n"
    "  verify      replays the solution twice; fails unless both win alike\n"
    "  difficulty  the solution's tap windows and how many random tap sequences win\n"
    "  shot        replays the solution for SECONDS and writes a picture of that moment\n"
    "  components  the reference of every level component and its fields, as Markdown\n"
    "  gallery     DOCS/levels.md (default docs/): a picture, the contraptions, the time limit\n"
    "              and the difficulty of every level in the levels folder\n"
    "  --templates DIR   an extra template folder, searched first\n"
    "  --seed N          the seed of the level's random draws (solve records it; verify and\n"
    "                    shot use the recorded one unless given)\n"
    "  --runs N          random tap sequences solve and difficulty play (default 200)\n";

int usage() {
  std::fputs(kUsage, stderr);
  return 64;
}

struct Target {
  std::string name;  // scene name
  std::string file;  // its file
  LevelRunSetup setup;
  bool seedGiven = false;         // --seed: replays use it instead of the recorded one
  int runs = kDefaultRandomRuns;  // random tap sequences for the difficulty
};

bool parseSeed(const std::string& text, std::uint32_t& out) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

bool resolve(const std::string& arg, const std::string& extraTemplates, Target& out) {
  fs::path file = arg;
  if (file.extension() != ".json") file = fs::path(ZORVIK_LEVELS_DIR) / (arg + ".json");
  if (!fs::is_regular_file(file)) {
    std::fprintf(stderr, "zorvik-level: no level file %s\n", file.string().c_str());
    return false;
  }
  file = fs::absolute(file);
  out.name = file.stem().string();
  out.file = file.string();
  out.setup.levelsDir = file.parent_path().string();
  if (!extraTemplates.empty()) out.setup.templateDirs.push_back(extraTemplates);
  if (fs::is_directory(file.parent_path() / "templates"))
    out.setup.templateDirs.push_back((file.parent_path() / "templates").string());
  out.setup.templateDirs.push_back(std::string(ZORVIK_LEVELS_DIR) + "/templates");
  out.setup.assetsDir = ZORVIK_ASSETS_DIR;
  out.setup.dataDir = (fs::temp_directory_path() / ("zorvik-level-" + std::to_string(::getpid()))).string();
  return true;
}

int check(const Target& t) {
  LevelSession session(sessionOptions(t.setup));
  if (!session.load(t.name)) {
    std::fprintf(stderr, "%s: FAILED check: the scene cannot be loaded\n", t.name.c_str());
    return 1;
  }
  const auto faults = checkLevel(session, t.name);
  for (const auto& f : faults) std::fprintf(stderr, "%s: %s\n", t.name.c_str(), f.c_str());
  if (!faults.empty()) {
    std::fprintf(stderr, "%s: FAILED check with %zu fault(s)\n", t.name.c_str(), faults.size());
    return 1;
  }
  std::printf("%s: check passed\n", t.name.c_str());
  return 0;
}

void printDifficulty(const std::string& name, const LevelDifficulty& d) {
  std::printf(
      "%s: difficulty %.2f (timing %.2f bits, narrowest window %d frames, %d of %d random runs win)\n",
      name.c_str(), d.difficulty, d.timingBits, d.narrowestWindow, d.randomWins, d.randomRuns);
}

int solve(const Target& t) {
  // A level check refuses would send the search after a fault it cannot name.
  {
    LevelSession session(sessionOptions(t.setup));
    if (!session.load(t.name)) {
      std::fprintf(stderr, "%s: FAILED solve: the scene cannot be loaded\n", t.name.c_str());
      return 1;
    }
    const auto faults = checkLevel(session, t.name);
    for (const auto& f : faults) std::fprintf(stderr, "%s: %s\n", t.name.c_str(), f.c_str());
    if (!faults.empty()) {
      std::fprintf(stderr, "%s: FAILED solve: check finds %zu fault(s); mend them first\n", t.name.c_str(),
                   faults.size());
      return 1;
    }
  }
  auto log = solveLevel(t.setup, t.name);
  if (log) log->seed = t.setup.seed;
  if (!log) {
    std::fprintf(stderr, "%s: FAILED solve: no winning taps found\n", t.name.c_str());
    return 1;
  }
  log->difficulty = difficultyOf(log->windows, playRandomRuns(t.setup, t.name, t.runs));
  printDifficulty(t.name, *log->difficulty);
  const std::string path = InputLog::pathFor(t.file);
  if (!log->write(path)) {
    std::fprintf(stderr, "%s: cannot write %s\n", t.name.c_str(), path.c_str());
    return 1;
  }
  std::printf("%s: won at frame %d with %zu tap(s); wrote %s\n", t.name.c_str(), log->wonAtFrame,
              log->taps.size(), path.c_str());
  return 0;
}

// The difficulty of the recorded solution's windows with random runs played now; a figure
// that differs from the recorded one is reported (the level or the physics changed since solve).
int difficulty(const Target& t) {
  std::string error;
  auto log = InputLog::read(InputLog::pathFor(t.file), error);
  if (!log) {
    std::fprintf(stderr, "%s: FAILED difficulty: %s\n", t.name.c_str(), error.c_str());
    return 1;
  }
  if (log->windows.size() != log->taps.size()) {
    std::fprintf(stderr, "%s: FAILED difficulty: the solution has no tap windows (solve it again)\n",
                 t.name.c_str());
    return 1;
  }
  LevelRunSetup setup = t.setup;
  if (!t.seedGiven) setup.seed = log->seed;
  for (std::size_t i = 0; i < log->taps.size(); ++i) {
    const TapWindow& w = log->windows[i];
    std::printf("%s: tap %zu at frame %d: %s %d to %d, %d of %d frames\n", t.name.c_str(), i + 1,
                log->taps[i].down, w.of == TapWindow::Of::Hold ? "held" : "pressed at frames", w.from, w.to,
                w.width(), w.range);
  }
  const LevelDifficulty d = difficultyOf(log->windows, playRandomRuns(setup, t.name, t.runs));
  printDifficulty(t.name, d);
  if (log->difficulty && !(*log->difficulty == d))
    std::printf("%s: note: the solution records difficulty %.2f (%d of %d random runs win)\n", t.name.c_str(),
                log->difficulty->difficulty, log->difficulty->randomWins, log->difficulty->randomRuns);
  return 0;
}

int verify(const Target& t) {
  std::string error;
  auto log = InputLog::read(InputLog::pathFor(t.file), error);
  if (!log) {
    std::fprintf(stderr, "%s: FAILED verify: %s\n", t.name.c_str(), error.c_str());
    return 1;
  }
  LevelRunSetup setup = t.setup;
  if (!t.seedGiven) setup.seed = log->seed;
  const int limit = log->wonAtFrame + 120;
  // The second replay reloads the level in the same session: nothing of the first may
  // change how it plays.
  LevelSession session(sessionOptions(setup));
  const ReplayResult a = replay(session, t.name, log->taps, limit);
  const ReplayResult b = replay(session, t.name, log->taps, limit);
  if (!a.won) {
    std::fprintf(stderr, "%s: FAILED verify: the recorded taps no longer win (egg last in %s, %d lost)\n",
                 t.name.c_str(), a.finalBowl.c_str(), a.eggsLost);
    return 1;
  }
  if (a.wonAtFrame != b.wonAtFrame || a.eggsLost != b.eggsLost) {
    std::fprintf(stderr, "%s: FAILED verify: two replays differ (won at frames %d and %d)\n", t.name.c_str(),
                 a.wonAtFrame, b.wonAtFrame);
    return 1;
  }
  if (a.wonAtFrame != log->wonAtFrame)
    std::printf("%s: note: won at frame %d, recorded %d\n", t.name.c_str(), a.wonAtFrame, log->wonAtFrame);
  std::printf("%s: verify passed: won at frame %d (%.2f s) with %zu tap(s), seed %u\n", t.name.c_str(),
              a.wonAtFrame, a.wonAtFrame / 60.0, log->taps.size(), setup.seed);
  return 0;
}

int shot(const Target& t, const std::string& out, double seconds) {
  std::string error;
  auto log = InputLog::read(InputLog::pathFor(t.file), error);
  if (!log) {
    // A picture without the recorded input would show a level nobody plays.
    std::fprintf(stderr, "%s: FAILED shot: %s\n", t.name.c_str(), error.c_str());
    return 1;
  }
  LevelSession::Options o = sessionOptions(t.setup);
  if (!t.seedGiven) o.seed = log->seed;
  o.render = true;
  LevelSession session(o);
  if (!session.renderer() || !session.renderer()->drawing()) {
    std::fprintf(stderr, "zorvik-level: no offscreen rendering here\n");
    return 1;
  }
  if (!session.load(t.name)) return 1;
  session.setTaps(log->taps);
  session.run(static_cast<int>(seconds * 60));
  if (!session.renderer()->screenshot(out)) return 1;
  std::printf("%s: wrote %s at %.2f s\n", t.name.c_str(), out.c_str(), seconds);
  return 0;
}

// Every level of the levels folder into DOCS/levels.md, pictures into DOCS/levels/.
int gallery(const std::string& docsDir, const std::string& extraTemplates) {
  LevelRunSetup setup;
  setup.levelsDir = ZORVIK_LEVELS_DIR;
  if (!extraTemplates.empty()) setup.templateDirs.push_back(extraTemplates);
  setup.templateDirs.push_back(std::string(ZORVIK_LEVELS_DIR) + "/templates");
  setup.assetsDir = ZORVIK_ASSETS_DIR;
  setup.dataDir = (fs::temp_directory_path() / ("zorvik-level-" + std::to_string(::getpid()))).string();
  engine::log::setMinimumLevel(engine::log::Level::Error);
  const bool ok = writeGallery(setup, docsDir);
  std::error_code ec;
  fs::remove_all(setup.dataDir, ec);
  return ok ? 0 : 1;
}

int components() {
  LevelRunSetup setup;
  setup.dataDir = (fs::temp_directory_path() / ("zorvik-level-" + std::to_string(::getpid()))).string();
  int rc = 0;
  {
    LevelSession session(sessionOptions(setup));
    const std::string text = componentReference(session.engine().registry(), session.engine().world());
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) rc = 1;
  }
  std::error_code ec;
  fs::remove_all(setup.dataDir, ec);
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  std::string extraTemplates;
  std::optional<std::uint32_t> seed;
  int runs = kDefaultRandomRuns;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (a == "--templates" && i + 1 < argc) {
      extraTemplates = argv[++i];
    } else if (a == "--seed" && i + 1 < argc) {
      std::uint32_t value = 0;
      if (!parseSeed(argv[++i], value)) return usage();
      seed = value;
    } else if (a == "--runs" && i + 1 < argc) {
      std::uint32_t value = 0;
      if (!parseSeed(argv[++i], value) || value > 100000) return usage();
      runs = static_cast<int>(value);
    } else {
      args.push_back(a);
    }
  }
  if (args.size() == 1 && args[0] == "components") return components();
  if (!args.empty() && args[0] == "gallery" && args.size() <= 2)
    return gallery(args.size() == 2 ? args[1] : std::string(ZORVIK_LEVELS_DIR) + "/../docs", extraTemplates);
  if (args.size() < 2) return usage();
  const std::string& command = args[0];
  Target target;
  if (!resolve(args[1], extraTemplates, target)) return 1;
  target.runs = runs;
  if (seed) {
    target.setup.seed = *seed;
    target.seedGiven = true;
  }
  // The search and the random runs play a level thousands of times: the game's own chatter
  // would bury what the tool says.
  if (command == "solve" || command == "difficulty") engine::log::setMinimumLevel(engine::log::Level::Error);
  int rc = 64;
  if (command == "check" && args.size() == 2)
    rc = check(target);
  else if (command == "solve" && args.size() == 2)
    rc = solve(target);
  else if (command == "verify" && args.size() == 2)
    rc = verify(target);
  else if (command == "difficulty" && args.size() == 2)
    rc = difficulty(target);
  else if (command == "shot" && args.size() == 4) {
    char* end = nullptr;
    const double seconds = std::strtod(args[3].c_str(), &end);
    if (!end || *end || !(seconds > 0) || seconds > 600) return usage();
    rc = shot(target, args[2], seconds);
  } else {
    return usage();
  }
  std::error_code ec;
  fs::remove_all(target.setup.dataDir, ec);
  return rc;
}
