/*
 * Stores a won level's recorded input as JSON and reads it back. Writing puts out the log as it
 * stands and pairs windows with taps by index. Reading is the stricter half: it checks the top
 * level, then the seed, each tap with its window, and last the difficulty, and a failed check sets
 * `error` and returns nullopt instead of a partly filled log. So `windows` must be empty or as
 * long as `taps` before a write, or the file will not read again.
 */
#include "zorvik/level/InputLog.h"

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"

namespace {

// Looks for the key first because operator[] on a const object needs it to exist. A number written
// as 3.0 counts as floating point and is refused.
bool isInt(const nlohmann::json& j, const char* key) { return j.contains(key) && j[key].is_number_integer(); }

std::optional<TapWindow> readWindow(const nlohmann::json& j) {
  if (!j.is_object() || !isInt(j, "from") || !isInt(j, "to") || !isInt(j, "step") || !isInt(j, "range"))
    return std::nullopt;
  TapWindow w;
  const std::string of = j.value("of", std::string());
  if (of != "press" && of != "hold") return std::nullopt;
  w.of = of == "hold" ? TapWindow::Of::Hold : TapWindow::Of::Press;
  w.from = j["from"].get<int>();
  w.to = j["to"].get<int>();
  w.step = j["step"].get<int>();
  w.range = j["range"].get<int>();
  // from == to is allowed: a single winning value, whose width is then one step. With step at
  // least 1 the width cannot come out as zero, which matters because the difficulty divides by it.
  if (w.to < w.from || w.step < 1 || w.range < 1) return std::nullopt;
  return w;
}

std::optional<LevelDifficulty> readDifficulty(const nlohmann::json& j) {
  // A missing key yields null here and so fails is_number, while whole and fractional numbers both
  // pass. An infinite or NaN double is dumped as null, so a log written with one is refused on
  // reading.
  if (!j.is_object() || !isInt(j, "narrowestWindow") || !isInt(j, "randomRuns") || !isInt(j, "randomWins") ||
      !j.value("timingBits", nlohmann::json()).is_number() ||
      !j.value("difficulty", nlohmann::json()).is_number())
    return std::nullopt;
  LevelDifficulty d;
  d.timingBits = j["timingBits"].get<double>();
  d.narrowestWindow = j["narrowestWindow"].get<int>();
  d.randomRuns = j["randomRuns"].get<int>();
  d.randomWins = j["randomWins"].get<int>();
  d.difficulty = j["difficulty"].get<double>();
  // Zero runs with zero wins passes: the random part of the difficulty is then log2(1 / 1) = 0.
  if (d.randomRuns < 0 || d.randomWins < 0 || d.randomWins > d.randomRuns) return std::nullopt;
  return d;
}

}  // namespace

std::string InputLog::pathFor(const std::string& levelFile) {
  std::filesystem::path p(levelFile);
  // stem() drops only the last extension, so "levels/Level_3.json" becomes
  // "levels/Level_3.solution.json" in the same folder.
  return (p.parent_path() / (p.stem().string() + ".solution.json")).string();
}

bool InputLog::write(const std::string& path) const {
  nlohmann::json j;
  j["level"] = level;
  j["wonAtFrame"] = wonAtFrame;
  j["seed"] = seed;
  // Set explicitly so that a log without taps still writes an empty array; read refuses a file
  // where "taps" is missing or null.
  j["taps"] = nlohmann::json::array();
  for (const LevelTap& t : taps) {
    nlohmann::json tap = {{"down", t.down}, {"up", t.up}};
    if (!t.target.empty()) tap["target"] = t.target;
    // The tap is not pushed yet, so the array's size is this tap's index, and windows[i] is its
    // window.
    const std::size_t i = j["taps"].size();
    if (i < windows.size()) {
      const TapWindow& w = windows[i];
      // "width" is written for people and other tools: readWindow ignores it, since it follows
      // from the other values. From 100 to 108 in steps of 4 gives 108 - 100 + 4 = 12.
      tap["window"] = {{"of", w.of == TapWindow::Of::Hold ? "hold" : "press"},
                       {"from", w.from},
                       {"to", w.to},
                       {"step", w.step},
                       {"range", w.range},
                       {"width", w.width()}};
    }
    j["taps"].push_back(tap);
  }
  if (difficulty) {
    j["difficulty"] = {{"timingBits", difficulty->timingBits},
                       {"narrowestWindow", difficulty->narrowestWindow},
                       {"randomRuns", difficulty->randomRuns},
                       {"randomWins", difficulty->randomWins},
                       {"difficulty", difficulty->difficulty}};
  }
  return engine::atomic_file::write(path, j.dump(1) + "\n");
}

std::optional<InputLog> InputLog::read(const std::string& path, std::string& error) {
  auto text = engine::atomic_file::read(path);
  if (!text) {
    error = "no input log at " + path + " (run solve first)";
    return std::nullopt;
  }
  // The last argument turns parse exceptions off. Broken text then gives a discarded value, which
  // is not an object and fails the next check.
  auto j = nlohmann::json::parse(*text, nullptr, false);
  if (!j.is_object() || !j.contains("taps") || !j["taps"].is_array() ||
      !j.value("wonAtFrame", nlohmann::json()).is_number_integer()) {
    error = path + " is not an input log";
    return std::nullopt;
  }
  const nlohmann::json seed = j.value("seed", nlohmann::json(LevelRandom::kDefaultSeed));
  // The parser stores whole numbers without a minus sign as unsigned, so -1 and 1.0 both fail. The
  // range is compared in 64 bits before narrowing, as 4294967296 would otherwise wrap to 0.
  if (!seed.is_number_unsigned() || seed.get<std::uint64_t>() > UINT32_MAX) {
    error = path + ": \"seed\" is a whole number from 0 to 4294967295";
    return std::nullopt;
  }
  InputLog log;
  log.seed = seed.get<std::uint32_t>();
  log.level = j.value("level", std::string());
  log.wonAtFrame = j["wonAtFrame"].get<int>();
  int last = 0;
  for (const auto& t : j["taps"]) {
    if (!t.is_object() || !t.value("down", nlohmann::json()).is_number_integer() ||
        !t.value("up", nlohmann::json()).is_number_integer()) {
      error = path + ": a tap is {\"down\": frame, \"up\": frame}";
      return std::nullopt;
    }
    // Checked before value() below, which throws when the key exists with another type.
    if (t.contains("target") && !t["target"].is_string()) {
      error = path + ": a tap's target is the path of the object tapped";
      return std::nullopt;
    }
    LevelTap tap{t["down"].get<int>(), t["up"].get<int>(), t.value("target", std::string())};
    // Frames count from 1, so a press in frame 0 is refused. A press must also come after the
    // previous release: after a tap from 5 to 10, the next may start at 11 but not at 10.
    if (tap.down <= last || tap.up <= tap.down) {
      error = path + ": taps must come in order, each released after it is pressed";
      return std::nullopt;
    }
    last = tap.up;
    log.taps.push_back(tap);
    if (t.contains("window")) {
      auto window = readWindow(t["window"]);
      if (!window) {
        error = path +
                ": a tap's window is {\"of\": \"press\" or \"hold\", \"from\", \"to\", \"step\", \"range\"}";
        return std::nullopt;
      }
      // A tap without a window leaves no gap in this list, so later windows would slide onto the
      // wrong taps. The size check after the loop refuses such a file.
      log.windows.push_back(*window);
    }
  }
  // Windows go with every tap or with none.
  if (!log.windows.empty() && log.windows.size() != log.taps.size()) {
    error = path + ": some taps have a window and some have none";
    return std::nullopt;
  }
  if (j.contains("difficulty")) {
    auto d = readDifficulty(j["difficulty"]);
    if (!d) {
      error = path +
              ": \"difficulty\" is {\"timingBits\", \"narrowestWindow\", \"randomRuns\", \"randomWins\", "
              "\"difficulty\"}";
      return std::nullopt;
    }
    log.difficulty = *d;
  }
  return log;
}
