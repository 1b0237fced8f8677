/*
 * Builds the asset-delivery settings in layers: the caller's defaults, then the values of one JSON
 * section, then single command-line flags. Each value is checked by itself, so a bad one is logged
 * and leaves the earlier value in place while the others still apply. load() has to come before
 * applyFlag() for the flags to win.
 */
#include "platform/assetdelivery/AssetDeliverySettings.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

namespace {

std::optional<StandInMode> modeFromName(std::string_view name) { return standInModeFromName(name); }

std::optional<double> secondsFrom(std::string_view text) {
  double value = 0;
  // The whole text must be a number: "2.5" gives 2.5, while "2s" is refused because parsing stops
  // before the end. Writing !(value >= 0) also refuses NaN, which from_chars accepts and which
  // would pass a plain value < 0 test.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !(value >= 0) || value > 3600)
    return std::nullopt;
  return value;
}

}  // namespace

AssetDeliverySettings AssetDeliverySettings::load(const std::string& dataFolder,
                                                  AssetDeliverySettings defaults) {
  AssetDeliverySettings s = std::move(defaults);
  const std::string path = dataFolder + "/" + kFileName;
  auto text = engine::atomic_file::read(path);
  // Without a file the defaults stand, and nothing is logged.
  if (!text) return s;
  auto root = nlohmann::json::parse(*text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    engine::log::error("AssetDeliverySettings : \n{} is not a JSON object; the defaults stay", path);
    return s;
  }
  auto section = root.find(kSection);
  if (section == root.end()) return s;
  if (!section->is_object()) {
    engine::log::error("AssetDeliverySettings : \n\"{}\" in {} is not an object; the defaults stay", kSection,
                       path);
    return s;
  }
  // Gives nullopt both for an absent key and for a value of another type, but only the second is
  // logged. Callers therefore just skip the setting.
  const auto text_of = [&](const char* key) -> std::optional<std::string> {
    auto it = section->find(key);
    if (it == section->end()) return std::nullopt;
    if (!it->is_string()) {
      engine::log::error("AssetDeliverySettings : \n\"{}\" in {} is not a text; ignored", key, path);
      return std::nullopt;
    }
    return it->get<std::string>();
  };
  if (auto mode = text_of("mode")) {
    if (auto m = modeFromName(*mode))
      s.mode = *m;
    else
      engine::log::error("AssetDeliverySettings : \nunknown mode \"{}\" in {}; ignored", *mode, path);
  }
  // Both bounds are allowed, as in secondsFrom(). The value must be a JSON number; a quoted "2" is
  // logged and ignored.
  if (auto it = section->find("delaySeconds"); it != section->end()) {
    if (it->is_number() && it->get<double>() >= 0 && it->get<double>() <= 3600)
      s.delaySeconds = it->get<double>();
    else
      engine::log::error("AssetDeliverySettings : \n\"delaySeconds\" in {} is not 0 to 3600; ignored", path);
  }
  if (auto name = text_of("failError")) {
    // NoError is a known name but is refused, because LocalAssetPackService would treat a failure
    // carrying it as a success.
    if (auto code = assetDeliveryErrorFromName(*name); code && *code != AssetDeliveryErrorCode::NoError)
      s.failError = *code;
    else
      engine::log::error("AssetDeliverySettings : \nunknown error \"{}\" in {}; ignored", *name, path);
  }
  // Folders and sources are taken as they are, without looking at the disk; an empty text also
  // replaces the default.
  if (auto folder = text_of("packFolder")) s.packFolder = *folder;
  if (auto source = text_of("expansionSource")) s.expansionSource = *source;
  if (auto folder = text_of("expansionFolder")) s.expansionFolder = *folder;
  return s;
}

bool AssetDeliverySettings::applyFlag(std::string_view argument) {
  constexpr std::string_view kMode = "--asset-delivery=";
  constexpr std::string_view kDelay = "--asset-delivery-delay=";
  // The order of the two tests does not matter: after "--asset-delivery" one prefix has "=" and
  // the other "-", so no argument matches both.
  if (argument.starts_with(kMode)) {
    if (auto m = modeFromName(argument.substr(kMode.size()))) {
      mode = *m;
      return true;
    }
  } else if (argument.starts_with(kDelay)) {
    if (auto seconds = secondsFrom(argument.substr(kDelay.size()))) {
      delaySeconds = *seconds;
      return true;
    }
  } else {
    return false;
  }
  // Reached only when a flag was recognised but its value was not. The caller gets false, as for
  // an unknown argument; only the log tells them apart.
  engine::log::error("AssetDeliverySettings : \nbad value in {}", argument);
  return false;
}
