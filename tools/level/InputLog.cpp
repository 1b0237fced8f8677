/*
 * Saves a level's winning taps as JSON and reads them back for a replay. The log's path is built
 * from the level's own, so both stay in one folder. Reading checks the shape first, then the seed,
 * then each tap, and stops at the first fault with a message in `error`, so a caller gets a
 * complete log or none.
 */
#include "InputLog.h"

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/storage/AtomicFile.h"

std::string InputLog::pathFor(const std::string& levelFile) {
  std::filesystem::path p(levelFile);
  return (p.parent_path() / (p.stem().string() + ".solution.json")).string();
}

bool InputLog::write(const std::string& path) const {
  nlohmann::json j;
  j["level"] = level;
  j["wonAtFrame"] = wonAtFrame;
  j["seed"] = seed;
  j["taps"] = nlohmann::json::array();
  for (const LevelTap& t : taps) {
    nlohmann::json tap = {{"down", t.down}, {"up", t.up}};
    // Left out when empty; read puts an empty string back for a missing target, so the tap
    // survives the round trip.
    if (!t.target.empty()) tap["target"] = t.target;
    j["taps"].push_back(tap);
  }
  return engine::atomic_file::write(path, j.dump(1) + "\n");
}

std::optional<InputLog> InputLog::read(const std::string& path, std::string& error) {
  auto text = engine::atomic_file::read(path);
  if (!text) {
    error = "no input log at " + path + " (run solve first)";
    return std::nullopt;
  }
  auto j = nlohmann::json::parse(*text, nullptr, false);
  // A parse failure gives a discarded value instead of an exception, and is_object turns that away
  // too.
  if (!j.is_object() || !j.contains("taps") || !j["taps"].is_array() ||
      !j.value("wonAtFrame", nlohmann::json()).is_number_integer()) {
    error = path + " is not an input log";
    return std::nullopt;
  }
  const nlohmann::json seed = j.value("seed", nlohmann::json(LevelRandom::kDefaultSeed));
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
    if (t.contains("target") && !t["target"].is_string()) {
      error = path + ": a tap's target is the path of the object tapped";
      return std::nullopt;
    }
    LevelTap tap{t["down"].get<int>(), t["up"].get<int>(), t.value("target", std::string())};
    // Starting from 0, the first press is at frame 1 or later. After a tap from 10 to 14 the next
    // may start at 15, not at 14.
    if (tap.down <= last || tap.up <= tap.down) {
      error = path + ": taps must come in order, each released after it is pressed";
      return std::nullopt;
    }
    last = tap.up;
    log.taps.push_back(tap);
  }
  return log;
}
