// Saves stopped dead at random moments, as a crash or a power cut stops them: a child
// process saves in a loop and is killed; the record that loads afterwards must be one
// that was saved, and no newer than the one being written.
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/PlayerFileReader.h"
#include "zorvik/data/StorageManagerClass.h"

#include "DataTestSupport.h"

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Hide = StorageManagerClass::dataSavedNotification;
using Outcome = LoadDataRoutine::Outcome;

class SaveCrash : public ::testing::Test {
 protected:
  void SetUp() override { engine::log::setStderrEnabled(false); }
  void TearDown() override { engine::log::setStderrEnabled(true); }

  std::string file() const { return data.str() + "/playerFile.dat"; }

  // Saves `diamonds` = from, from + 1, ... until killed, writing each number to `ackFd`
  // once its save has returned without a failure. Never returns.
  [[noreturn]] void saveForever(int from, int ackFd) {
    bool failed = false;
    StorageHooks hooks;
    hooks.toast = [&](const std::string&) { failed = true; };
    StorageManagerClass storage({data.str(), data.str()}, nullptr, hooks);
    playerDataClass record = datatest::playedRecord();
    for (int n = from;; ++n) {
      record.diamonds = std::to_string(n);
      Data_Vault::playerData = record;
      storage.SaveData(Hide::Hide);
      if (failed || ::write(ackFd, &n, sizeof n) != sizeof n) ::_exit(3);
    }
  }

  // Starts a saver from `from`, kills it after `acks` acknowledged saves and a little
  // more work, and returns the last number acknowledged (`from - 1` for none).
  int killSaverAfter(int from, int acks, int spin) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      saveForever(from, fds[1]);
    }
    ::close(fds[1]);
    int last = from - 1, n = 0;
    for (int i = 0; i < acks && ::read(fds[0], &n, sizeof n) == sizeof n; ++i) last = n;
    // A little work first, so that the kill lands anywhere inside a save.
    std::atomic<int> work = 0;
    for (int i = 0; i < spin; ++i) work.fetch_add(1, std::memory_order_relaxed);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the saver stopped by itself: " << status;
    while (::read(fds[0], &n, sizeof n) == sizeof n) last = n;  // acknowledged before it died
    ::close(fds[0]);
    return last;
  }

  // A new start: the boot load, as the game runs it. Returns the diamonds loaded.
  int loadAtStart() {
    Data_Vault::playerData = playerDataClass{};
    StorageManagerClass storage({data.str(), data.str()}, nullptr, {});
    auto routine = storage.LoadData();
    for (int i = 0; i < 10 && !routine->finished(); ++i) routine->update(1.0);
    EXPECT_EQ(routine->outcome(), Outcome::LocalInstalled);
    return std::stoi(Data_Vault::playerData.diamonds.value_or("-1"));
  }

  std::vector<std::string> filesWith(const std::string& part) const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(data.path()))
      if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path().string());
    return out;
  }

  // Two saves, so that a backup exists from the start.
  int firstSaves() {
    StorageManagerClass storage({data.str(), data.str()}, nullptr, {});
    Data_Vault::playerData = datatest::playedRecord();
    for (int n : {1, 2}) {
      Data_Vault::playerData.diamonds = std::to_string(n);
      storage.SaveData(Hide::Hide);
    }
    return 2;
  }

  datatest::ScratchFolder data;
  std::mt19937 rng{20241224};
};

}  // namespace

TEST_F(SaveCrash, AKilledSaveLeavesTheLastAcknowledgedRecordOrTheOneInFlight) {
  int acked = firstSaves();
  int midWrite = 0, inFlightLoaded = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int last = killSaverAfter(acked + 1, std::uniform_int_distribution(0, 3)(rng),
                                    std::uniform_int_distribution(0, 2000000)(rng));
    midWrite += !filesWith(".tmp-").empty();
    const int loaded = loadAtStart();
    inFlightLoaded += loaded == last + 1;
    EXPECT_TRUE(loaded == last || loaded == last + 1) << "loaded " << loaded << ", acknowledged " << last;
    // What the killed save left half-written is gone once the game has started.
    EXPECT_TRUE(filesWith(".tmp-").empty());
    ASSERT_TRUE(filesWith(".damaged-").empty());
    acked = loaded;
  }
  // Where the kills landed, for the record: inside a temporary file's life, and after
  // the rename of the save in flight.
  RecordProperty("killsWhileATemporaryExisted", midWrite);
  RecordProperty("inFlightRecordsLoaded", inFlightLoaded);
}

TEST_F(SaveCrash, AfterAKillADamagedFileFallsBackToTheSaveBeforeItAndIsKept) {
  int acked = firstSaves();
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const int last = killSaverAfter(acked + 1, std::uniform_int_distribution(0, 3)(rng),
                                    std::uniform_int_distribution(0, 2000000)(rng));
    auto bytes = engine::atomic_file::read(file());
    ASSERT_TRUE(bytes);
    std::string damaged = *bytes;
    if (round % 2 == 0)
      damaged.resize(std::uniform_int_distribution<size_t>(0, damaged.size() - 1)(rng));
    else
      damaged[0] ^= 0x04;  // the stream header's record type
    ASSERT_TRUE(engine::atomic_file::write(file(), damaged));
    ASSERT_FALSE(PlayerFileReader::decode(damaged).record);
    const size_t keptBefore = filesWith(".damaged-").size();

    // The damaged file held the last save or the one in flight; the backup holds the one
    // before it.
    const int loaded = loadAtStart();
    EXPECT_TRUE(loaded == last - 1 || loaded == last) << "loaded " << loaded << ", acknowledged " << last;
    EXPECT_EQ(filesWith(".damaged-").size(), keptBefore + 1);
    EXPECT_TRUE(filesWith(".tmp-").empty());
    // The backup is the save file again, so the next start finds the same record.
    EXPECT_EQ(loadAtStart(), loaded);
    acked = loaded;
  }
}
