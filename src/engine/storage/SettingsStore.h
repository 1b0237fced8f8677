#pragma once
// The key-value settings store: small choices (sound switches, language, loaded bundles)
// kept in one JSON file in the persistent data folder. Every write is flushed at once and
// replaces the file atomically, so a crash never leaves it half-written. A damaged (or
// oversized) file is logged and set aside (kept for a look, not deleted), and the store
// starts empty. A file that exists but cannot be read (permissions) is left alone: the run
// uses the defaults and writes nothing over it.
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class SettingsStore {
 public:
  // An empty path keeps the store in memory only (tools, some tests).
  explicit SettingsStore(std::string filePath = {});

  bool hasKey(const std::string& key) const;
  void deleteKey(const std::string& key);
  void deleteAll();

  void setString(const std::string& key, const std::string& value);
  void setInt(const std::string& key, int value);
  void setFloat(const std::string& key, float value);
  // A value stored with another type reads as the default, as with any missing key.
  std::string getString(const std::string& key, const std::string& fallback = "") const;
  int getInt(const std::string& key, int fallback = 0) const;
  float getFloat(const std::string& key, float fallback = 0) const;

  // Writes the file now; false (logged) when the disk refused or the file could not be read
  // at start (so is not replaced). Writes call it themselves.
  bool flush();
  const std::string& filePath() const { return path_; }

 private:
  using Value = std::variant<std::string, int, float>;
  void load();
  void changed();

  std::string path_;
  std::map<std::string, Value> values_;
  bool readOnly_ = false;
  bool toldReadOnly_ = false;
};

}  // namespace engine
