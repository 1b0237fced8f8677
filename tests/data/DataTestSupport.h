#pragma once
// Shared helpers of the data tests: a scratch folder, sample records and a cloud-save
// test double that answers when the test tells it to.
#include "zorvik/data/ICloudSave.h"
#include "zorvik/data/playerDataClass.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace datatest {

// The source tree: from the test environment, else from where this file lives.
inline std::string sourceDir() {
  if (const char* env = std::getenv("ZORVIK_SOURCE_DIR"); env && *env) return env;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}

// A fresh folder under the system temp folder, removed again at the end of the test.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() /
            ("zorvik-data-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  std::string str() const { return path_.string(); }
  std::filesystem::path path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A record as the new-player flow builds it, with a fixed date-time.
inline playerDataClass newPlayerRecord(const std::string& name = "Ada",
                                       const std::string& t = "2024-03-05T14:07:09Z") {
  playerDataClass r;
  r.creationDateTime = t;
  r.latestUnlockedLevel = "1";
  r.latestUnlockedChapter = "1";
  r.overallScore = "0";
  r.overallStars = "0";
  r.playerName = name;
  r.remainingLives = "12";
  r.latestLostLifeDateTime = t;
  r.livesRecoveryStartDateTime = t;
  r.livesRecoverySwitch = "0";
  r.diamonds = "1000";
  r.extras = {"3", "3"};
  r.chapterLockingEnabled = "1";
  for (int n = 1; n <= 50; ++n) r.levelDetails.push_back({n, "0", "0", n == 50 ? "15" : "2", "0"});
  r.fileLog.rateGame = {"0", t, "0"};
  r.fileLog.lastLoginDateTime = t;
  r.fileLog.fileStatus = "";
  return r;
}

// A record that has been played a while: scores, name changes, non-ASCII text.
inline playerDataClass playedRecord() {
  playerDataClass r = newPlayerRecord("Zoë Ålander");
  r.latestUnlockedLevel = "12";
  r.overallScore = "4321";
  r.diamonds = "77";
  for (int i = 0; i < 11; ++i) {
    r.levelDetails[i].score = std::to_string(300 + i);
    r.levelDetails[i].stars.emplace("3");  // emplace: GCC 12 warns falsely on this assignment at -O2
    r.levelDetails[i].firstCompletion_dateTime = "2024-03-06T09:00:0" + std::to_string(i % 10) + "Z";
  }
  r.fileLog.playerNameChanges.changedBefore = "true";
  r.fileLog.playerNameChanges.details.push_back({"Ada", "Zoë Ålander", "2024-03-07T10:11:12Z"});
  return r;
}

// Cloud-save test double: records what it was asked and answers only when told to.
class FakeCloudSave : public ICloudSave {
 public:
  bool signedIn = true;
  std::string user = "CloudUser";
  std::vector<std::string> saved;
  std::vector<LoadCallback> pendingLoads;
  std::vector<DeleteCallback> pendingDeletes;
  int signOuts = 0;

  bool gpg_initialized_ok() const override { return signedIn; }
  std::string userName() const override { return user; }
  std::string savedGame_filename() const override { return "vantor.Zorvik.savedGame_01.dat"; }
  void Save_GooglePlay_GameData(const std::string& bytes, bool) override { saved.push_back(bytes); }
  void Load_GooglePlay_GameData(LoadCallback callback) override {
    pendingLoads.push_back(std::move(callback));
  }
  void Delete_GooglePlay_GameData(const std::string&, DeleteCallback callback) override {
    pendingDeletes.push_back(std::move(callback));
  }
  void SignOut() override {
    ++signOuts;
    signedIn = false;
  }

  void answerLoad(bool success, std::optional<std::string> bytes) {
    auto callbacks = std::move(pendingLoads);
    pendingLoads.clear();
    for (auto& c : callbacks) c(success, bytes);
  }
  void answerDelete(bool deleted) {
    auto callbacks = std::move(pendingDeletes);
    pendingDeletes.clear();
    for (auto& c : callbacks) c(deleted);
  }
};

}  // namespace datatest
