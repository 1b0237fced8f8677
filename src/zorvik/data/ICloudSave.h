#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>

// What the storage manager needs from the cloud-save manager (GPGManagerClass). Every
// callback is called at most once, on the main thread.
class ICloudSave {
 public:
  virtual ~ICloudSave() = default;

  // True once a sign-in succeeded in this process (false again after sign-out).
  virtual bool gpg_initialized_ok() const = 0;
  // The game-services user name of the signed-in player.
  virtual std::string userName() const = 0;
  // Name of the one cloud saved game.
  virtual std::string savedGame_filename() const = 0;

  // Writes the cloud copy; fire and forget. The bytes are the record's JSON text (UTF-8).
  virtual void Save_GooglePlay_GameData(const std::string& dataBytes, bool showDataSavedNotification) = 0;

  // Reads the cloud copy: success flag and the stored bytes (none when the saved game is
  // empty). The caller decides how long it waits for the answer.
  using LoadCallback = std::function<void(bool success, std::optional<std::string> bytes)>;
  virtual void Load_GooglePlay_GameData(LoadCallback callback) = 0;
  // When the copy the last read answered with was committed; nothing when unknown.
  virtual std::optional<std::chrono::sys_seconds> lastCommitOfLoadedCopy() const { return std::nullopt; }

  // Deletes the saved game; calls back with true when it was deleted, false when it failed
  // or did not answer within the manager's own time limit.
  using DeleteCallback = std::function<void(bool deleted)>;
  virtual void Delete_GooglePlay_GameData(const std::string& filename, DeleteCallback callback) = 0;

  virtual void SignOut() = 0;
};
