/*
 * Keeps typed settings in a map and mirrors the whole map to one JSON file. The constructor loads
 * the file once; after that getters read only the map, while setters and deletions change it and
 * go through changed() to flush(), which rewrites the file. load() decides whether the path may be
 * written at all: readOnly_, once set, stays set for the life of the store and makes each flush()
 * of a store with a path fail, though the values in memory keep working.
 */
#include "engine/storage/SettingsStore.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFile.h"

namespace engine {

// File layout: {"key": {"s": "text"} | {"i": 3} | {"f": 0.5}, ...}; the tag keeps an int
// an int and a float a float across a round trip.
SettingsStore::SettingsStore(std::string filePath) : path_(std::move(filePath)) { load(); }

void SettingsStore::load() {
  if (path_.empty()) return;
  const data_file::Result file = data_file::read(path_, data_file::Kind::Settings);
  // No file yet is the normal first run: the store starts empty and stays writable, so the first
  // change creates the file.
  if (file.outcome == data_file::Outcome::Missing) return;
  if (file.outcome == data_file::Outcome::Unreadable) {
    // Nothing says the file is bad, only that it cannot be read now (permissions, a folder
    // in its place): it is kept as it is, and this run neither reads nor replaces it.
    readOnly_ = true;
    log::error(
        "SettingsStore : \nthe settings file {} cannot be read ({}); it is left in place and this run uses "
        "the default settings without saving them",
        path_, file.error);
    return;
  }
  // With exceptions off, a syntax error gives a discarded value, which is not an object. An
  // oversized file is given the same value, so both take the path for unusable files below.
  auto json = file.ok() ? nlohmann::json::parse(file.bytes, nullptr, false)
                        : nlohmann::json(nlohmann::json::value_t::discarded);
  bool good = json.is_object();
  // Entries gather in a local map and reach values_ only when all of them are good, so one bad
  // entry cannot leave the store half loaded.
  std::map<std::string, Value> values;
  if (good) {
    for (const auto& [key, entry] : json.items()) {
      if (!entry.is_object() || entry.size() != 1) {
        good = false;
        break;
      }
      // The tag and the JSON type must agree: {"i": 3.5} makes the file count as damaged, while
      // {"f": 1} is accepted and read as 1.0.
      if (auto s = entry.find("s"); s != entry.end() && s->is_string())
        values[key] = s->get<std::string>();
      else if (auto i = entry.find("i"); i != entry.end() && i->is_number_integer())
        values[key] = i->get<int>();
      else if (auto f = entry.find("f"); f != entry.end() && f->is_number())
        values[key] = f->get<float>();
      else {
        good = false;
        break;
      }
    }
  }
  if (!good) {
    const std::string why = file.ok() ? std::string("it is damaged") : file.error;
    // After a successful move the path is free and readOnly_ stays false, so the next change
    // writes a fresh file there.
    const std::string aside = atomic_file::setAside(path_);
    if (aside.empty()) {
      // Still in the way: kept as it is rather than replaced by the next write.
      readOnly_ = true;
      log::error(
          "SettingsStore : \nthe settings file {} is not usable ({}) and could not be moved aside; it is "
          "left "
          "in place and this run uses the default settings without saving them",
          path_, why);
    } else {
      log::error(
          "SettingsStore : \nthe settings file {} is not usable ({}); it was moved to {} and the "
          "settings start empty",
          path_, why, aside);
    }
    return;
  }
  values_ = std::move(values);
}

bool SettingsStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

void SettingsStore::deleteKey(const std::string& key) {
  // The file is rewritten only if the key was there.
  if (values_.erase(key)) changed();
}

void SettingsStore::deleteAll() {
  values_.clear();
  changed();
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
  // Assigning replaces whatever the key held, even a value of another type, so a key has one type
  // at a time.
  values_[key] = value;
  changed();
}
void SettingsStore::setInt(const std::string& key, int value) {
  values_[key] = value;
  changed();
}
void SettingsStore::setFloat(const std::string& key, float value) {
  values_[key] = value;
  changed();
}

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
  auto it = values_.find(key);
  // get_if gives null when the variant holds another type, so a wrong type and a missing key both
  // end at the fallback. Nothing is converted: an int 3 read through getFloat() gives the
  // fallback, not 3.0.
  const auto* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
  return v ? *v : fallback;
}
int SettingsStore::getInt(const std::string& key, int fallback) const {
  auto it = values_.find(key);
  const auto* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
  return v ? *v : fallback;
}
float SettingsStore::getFloat(const std::string& key, float fallback) const {
  auto it = values_.find(key);
  const auto* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
  return v ? *v : fallback;
}

// The result of flush() is dropped here: after a failed write the new value still holds in memory,
// and the next change tries to write everything again.
void SettingsStore::changed() { flush(); }

bool SettingsStore::flush() {
  if (path_.empty()) return true;
  // Warns only on the first refused write, since each change comes through here.
  if (readOnly_) {
    if (!toldReadOnly_)
      log::warn("SettingsStore : \nsettings are not saved this run: {} could not be read at start", path_);
    toldReadOnly_ = true;
    return false;
  }
  nlohmann::json json = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    // A variant holds one alternative, so just one of these three tests succeeds. The double
    // braces build an object with a single member, the shape load() insists on.
    if (auto s = std::get_if<std::string>(&value)) json[key] = {{"s", *s}};
    if (auto i = std::get_if<int>(&value)) json[key] = {{"i", *i}};
    if (auto f = std::get_if<float>(&value)) json[key] = {{"f", *f}};
  }
  if (!atomic_file::write(path_, json.dump())) {
    log::error("SettingsStore : \ncould not write {}; the previous file is kept", path_);
    return false;
  }
  return true;
}

}  // namespace engine
