#include "platform/standin/StandInBehaviour.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

std::optional<double> standInSeconds(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "2s" fails. The negated comparison also turns away NaN,
  // which from_chars can parse and which is not below 0.
  if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0) ||
      value > StandInBehaviour::kMaxDelaySeconds)
    return std::nullopt;
  return value;
}

// Answers a null JSON value when there is nothing usable; readFrom() takes that as nothing to
// change.
nlohmann::json StandInBehaviour::section(const std::string& dataFolder, const char* sectionName) {
  const std::string path = dataFolder + "/" + kFileName;
  auto text = engine::atomic_file::read(path);
  if (!text) return nullptr;
  auto root = nlohmann::json::parse(*text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::log::error("StandIns : \n{} is not a JSON object; the defaults stay", path);
    return nullptr;
  }
  auto it = root.find(sectionName);
  if (it == root.end()) return nullptr;
  if (!it->is_object()) {
    engine::log::error("StandIns : \n\"{}\" in {} is not an object; the defaults stay", sectionName, path);
    return nullptr;
  }
  return *it;
}

// An absent key is silent, as it only means the default; a value of the wrong type is logged.
std::optional<std::string> standInText(const nlohmann::json& section, const char* sectionName,
                                       const char* key) {
  if (!section.is_object()) return std::nullopt;
  auto it = section.find(key);
  if (it == section.end()) return std::nullopt;
  if (!it->is_string()) {
    engine::log::error("StandIns : \n\"{}\" of \"{}\" is not a text; ignored", key, sectionName);
    return std::nullopt;
  }
  return it->get<std::string>();
}

void StandInBehaviour::readFrom(const nlohmann::json& section, const char* sectionName) {
  if (!section.is_object()) return;
  if (auto name = standInText(section, sectionName, "mode")) {
    if (auto m = standInModeFromName(*name))
      mode = *m;
    else
      engine::log::error("StandIns : \nunknown mode \"{}\" of \"{}\"; ignored", *name, sectionName);
  }
  // Judged apart from the mode, so a bad mode does not stop a good delay from being applied.
  if (auto it = section.find("delaySeconds"); it != section.end()) {
    if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= kMaxDelaySeconds)
      delaySeconds = it->get<double>();
    else
      engine::log::error("StandIns : \n\"delaySeconds\" of \"{}\" is not 0 to 3600; ignored", sectionName);
  }
}

// For the flag name "ads", "--ads=fails" leaves "=fails" and "--ads-delay=2" leaves "-delay=2",
// whose value starts after 7 characters.
bool StandInBehaviour::applyFlag(std::string_view argument, std::string_view flagName) {
  if (!argument.starts_with("--") || argument.substr(2).substr(0, flagName.size()) != flagName) return false;
  const std::string_view rest = argument.substr(2 + flagName.size());
  if (rest.starts_with("=")) {
    if (auto m = standInModeFromName(rest.substr(1))) {
      mode = *m;
      return true;
    }
  } else if (rest.starts_with("-delay=")) {
    if (auto seconds = standInSeconds(rest.substr(7))) {
      delaySeconds = *seconds;
      return true;
    }
  } else {
    // Another flag that merely begins with the same name, so it is not logged as a bad value.
    return false;
  }
  engine::log::error("StandIns : \nbad value in {}", argument);
  return false;
}
