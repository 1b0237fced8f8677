/*
 * Runs StorageManagerClass against real files in scratch folders, with hooks in place of the
 * clock, the toasts and the reload, and a fake cloud where one is needed. A save takes the live
 * record in Data_Vault, writes it to the player file and keeps the previous good file as the
 * backup; a load installs the file's record, or the backup's when the file fails. Data_Vault is
 * shared by the whole process, so tests overwrite it before a load to prove that the values came
 * from disk. Hooks have to be set before make() hands them to a manager.
 */
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/PlayerDataJson.h"
#include "zorvik/data/PlayerFileReader.h"
#include "zorvik/data/PlayerFileWriter.h"
#include "zorvik/data/StorageManagerClass.h"

#include "DataTestSupport.h"

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

namespace {

using namespace std::chrono;
namespace fs = std::filesystem;
using Hide = StorageManagerClass::dataSavedNotification;

// Each test gets its own fixture, and with it its own folders, hooks and counters. Managers are
// built inside the test bodies and so end before the fixture that their hooks point to.
class StorageManager : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setStderrEnabled(false);
    // The live record outlives a test and would leak into the next one. linksDict and assetBundles
    // are not reset here, so a test must not assume that they start empty.
    Data_Vault::playerData = playerDataClass{};
    // A fixed clock makes the times in a new record predictable: tests expect exactly
    // "2024-03-05T14:07:09Z".
    hooks.now = [] { return sys_days{2024y / March / 5} + 14h + 7min + 9s; };
    hooks.toast = [this](const std::string& m) { toasts.push_back(m); };
    hooks.reloadPreparation = [this] { ++reloads; };
  }
  void TearDown() override { engine::log::setStderrEnabled(true); }

  // Calling this again over the same folders stands for a restart of the game: a new manager that
  // knows only what is on disk.
  StorageManagerClass make(std::shared_ptr<ICloudSave> cloud = nullptr) {
    return StorageManagerClass({data.str(), assets.str()}, std::move(cloud), hooks);
  }
  std::string file() const { return data.str() + "/playerFile.dat"; }
  std::string backup() const { return file() + ".bak"; }
  // Reads past the manager, so that looking at a file never triggers a fallback or a repair. A
  // missing file and an undecodable one both give nullopt, which compares unequal to any record.
  std::optional<playerDataClass> onDisk(const std::string& path) const {
    auto bytes = engine::atomic_file::read(path);
    if (!bytes) return std::nullopt;
    return PlayerFileReader::decode(*bytes).record;
  }
  std::vector<std::string> damagedFiles() const { return filesWith(".damaged-"); }
  // Matches the part anywhere in the name and also lists folders, which matters when a folder that
  // stood in the file's place has been set aside. Subfolders are not searched.
  std::vector<std::string> filesWith(const std::string& part) const {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(data.path()))
      if (e.path().filename().string().find(part) != std::string::npos) out.push_back(e.path().string());
    return out;
  }
  // Saves a record as the live record, as the game does after every change.
  void saveAs(StorageManagerClass& storage, playerDataClass r) {
    // This replaces the whole live record, so a test that needs the old one has to keep its own
    // copy.
    Data_Vault::playerData = std::move(r);
    storage.SaveData(Hide::Hide);
  }
  // Runs the boot load to its end on one-second steps.
  LoadDataRoutine::Outcome load(StorageManagerClass& storage) {
    auto routine = storage.LoadData();
    // The limit of 100 steps turns a load that never finishes into a wrong outcome instead of a
    // hanging test.
    for (int i = 0; i < 100 && !routine->finished(); ++i) routine->update(1.0);
    return routine->outcome();
  }

  datatest::ScratchFolder data, assets;
  StorageHooks hooks;
  std::vector<std::string> toasts;
  int reloads = 0;
};

}  // namespace

TEST_F(StorageManager, NewRecordIsSavedAndLoadedAgain) {
  {
    // The inner block ends the first manager, so that the load below runs on one that has only the
    // file to go by.
    auto storage = make();
    EXPECT_FALSE(storage.IsThereAFileToLoad());
    storage.SaveData_NewUser("Ada");
    EXPECT_TRUE(storage.IsThereAFileToLoad());
    // Saving does not count as loading: the flag turns true only once the boot load has installed
    // a record.
    EXPECT_FALSE(storage.fileLoaded);
  }
  Data_Vault::playerData = playerDataClass{};
  auto storage = make();
  EXPECT_EQ(load(storage), LoadDataRoutine::Outcome::LocalInstalled);
  EXPECT_TRUE(storage.fileLoaded);

  const playerDataClass& r = Data_Vault::playerData;
  ASSERT_EQ(r.levelDetails.size(), 50u);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(r.levelDetails[i].num, i + 1);
    // Index 49 is level 50, the one level that starts with a match time of 15 instead of 2.
    EXPECT_EQ(r.levelDetails[i].matchTime, i == 49 ? "15" : "2");
    EXPECT_EQ(r.levelDetails[i].firstCompletion_dateTime, "0");
  }
  EXPECT_EQ(r.remainingLives, "12");
  EXPECT_EQ(r.diamonds, "1000");
  EXPECT_EQ(r.extras.timeSlowers, "3");
  EXPECT_EQ(r.extras.pathShowers, "3");
  EXPECT_EQ(r.chapterLockingEnabled, "1");
  EXPECT_EQ(r.playerName, "Ada");
  EXPECT_EQ(r.creationDateTime, "2024-03-05T14:07:09Z");
  EXPECT_EQ(r.fileLog.rateGame.lastRequestDateTime, "2024-03-05T14:07:09Z");
  EXPECT_EQ(r.fileLog.fileStatus, "");
  EXPECT_EQ(r.fileLog.playerNameChanges.changedBefore, "false");
}

TEST_F(StorageManager, EverySaveKeepsThePreviousGoodFileAsBackup) {
  auto storage = make();
  playerDataClass first = datatest::newPlayerRecord("Ada");
  playerDataClass second = first;
  second.diamonds = "900";
  saveAs(storage, first);
  // The first save finds no earlier file, so there is nothing to keep yet.
  EXPECT_FALSE(fs::exists(backup()));
  saveAs(storage, second);
  EXPECT_EQ(onDisk(file()), second);
  EXPECT_EQ(onDisk(backup()), first);
}

TEST_F(StorageManager, DamagedFileFallsBackToTheBackupAndIsKeptAside) {
  auto storage = make();
  playerDataClass first = datatest::newPlayerRecord("Ada"), second = datatest::playedRecord();
  saveAs(storage, first);
  saveAs(storage, second);

  struct Damage {
    const char* what;
    std::function<std::string(std::string)> apply;
  };
  const Damage damages[] = {
      {"truncated", [](std::string f) { return f.substr(0, f.size() / 2); }},
      {"bit flipped",
       [](std::string f) {
         // Flipping a bit of the very first byte breaks the stream header, so decoding is sure to
         // fail. The format has no checksum, and a flip inside a text could still read as a
         // record.
         f[0] ^= 0x04;
         return f;
       }},
      {"oversized", [](std::string f) { return f + std::string(PlayerFileReader::kMaxFileBytes, 'x'); }},
      {"emptied", [](std::string) { return std::string(); }},
  };
  // Every round starts with second in the file and first in the backup. The load installs first
  // and writes it to the file; saving second then moves that good copy of first to the backup,
  // which restores the starting state.
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    std::string damaged = d.apply(*engine::atomic_file::read(file()));
    // Written directly and not through the manager, so that the backup stays as it was.
    ASSERT_TRUE(engine::atomic_file::write(file(), damaged));
    // Files set aside in earlier rounds stay in the folder, so only the growth by one can be
    // checked.
    size_t asideBefore = damagedFiles().size();

    Data_Vault::playerData = playerDataClass{};
    engine::log::startCapture();
    EXPECT_EQ(load(storage), LoadDataRoutine::Outcome::LocalInstalled);
    auto log = engine::log::stopCapture();

    EXPECT_EQ(Data_Vault::playerData, first);  // the backup held the previous save
    ASSERT_EQ(damagedFiles().size(), asideBefore + 1);
    bool keptAsIs = false;
    // The names of the files set aside are not known here, so each one is compared with the
    // damaged bytes; one exact match proves that nothing was lost.
    for (auto& path : damagedFiles()) keptAsIs |= engine::atomic_file::read(path) == damaged;
    EXPECT_TRUE(keptAsIs);
    bool logged = false;
    for (auto& e : log)
      logged |= e.message.find("Failed to deserialize a file " + file() + " (Reason: ") == 0;
    EXPECT_TRUE(logged);
    // The load wrote the installed record back, so the next start finds a good file.
    EXPECT_EQ(onDisk(file()), first);
    // Put the newer record back for the next round.
    saveAs(storage, second);
  }
}

TEST_F(StorageManager, DamagedFileWithoutBackupLoadsNothingAndLosesNothing) {
  auto storage = make();
  ASSERT_TRUE(engine::atomic_file::write(file(), "not a save file"));
  // With neither a good file nor a backup the load still has to finish, leaving the live record as
  // it was.
  EXPECT_EQ(load(storage), LoadDataRoutine::Outcome::NothingLoaded);
  EXPECT_FALSE(storage.fileLoaded);
  EXPECT_EQ(Data_Vault::playerData, playerDataClass{});
  ASSERT_EQ(damagedFiles().size(), 1u);
  EXPECT_EQ(engine::atomic_file::read(damagedFiles()[0]), "not a save file");
  EXPECT_FALSE(storage.IsThereAFileToLoad());  // the game goes on as for a new player
}

TEST_F(StorageManager, BackupStandsInForAMissingOrUnreadableFileAndBecomesTheFileAgain) {
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> apply;
    const char* keptAs;  // how the bad file is kept, "" when there is none
  };
  // A vector, because the permission case is added only for ordinary users. An ASSERT inside one
  // of these lambdas leaves just the lambda, not the test. Without permissions the file cannot be
  // read but can still be renamed, since renaming depends on the folder's permissions.
  std::vector<Case> cases = {
      {"damaged", [](const std::string& f) { ASSERT_TRUE(engine::atomic_file::write(f, "not a save file")); },
       ".damaged-"},
      {"missing", [](const std::string& f) { fs::remove(f); }, ""},
      {"a folder in its place",
       [](const std::string& f) {
         fs::remove(f);
         fs::create_directory(f);
       },
       ".unreadable-"},
  };
  if (::geteuid() != 0)  // the superuser reads any file
    cases.push_back({"no read permission", [](const std::string& f) { fs::permissions(f, fs::perms::none); },
                     ".unreadable-"});
  const playerDataClass older = datatest::newPlayerRecord("Ada"), newer = datatest::playedRecord();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // remove_all rather than remove, because an earlier case may have left a folder among the
    // files.
    for (auto& e : fs::directory_iterator(data.path())) fs::remove_all(e.path());
    {
      auto storage = make();
      saveAs(storage, older);
      saveAs(storage, newer);
    }
    c.apply(file());

    // A new start: the game reads the file as the boot does, then starts again.
    Data_Vault::playerData = playerDataClass{};
    {
      auto storage = make();
      // True in the missing case as well: a backup alone counts as a file to load.
      EXPECT_TRUE(storage.IsThereAFileToLoad());
      auto record = storage.readLocalFile();
      ASSERT_TRUE(record);
      EXPECT_EQ(*record, older);
      // Written back at once, before anything else happens.
      EXPECT_EQ(engine::atomic_file::read(file()), engine::atomic_file::read(backup()));
    }
    auto storage = make();
    EXPECT_EQ(load(storage), LoadDataRoutine::Outcome::LocalInstalled);
    EXPECT_EQ(Data_Vault::playerData, older);
    // Tests the first character, so the case that leaves no bad file skips the check. The count is
    // one after two starts because the first start already repaired the file and the second found
    // nothing to set aside.
    if (*c.keptAs) {
      EXPECT_EQ(filesWith(c.keptAs).size(), 1u);
    }
    // Saves go on from the recovered record; the backup never holds anything older.
    playerDataClass later = older;
    later.diamonds = "999";
    saveAs(storage, later);
    EXPECT_EQ(onDisk(file()), later);
    // The save moved the recovered record from the file to the backup. Had recovery left the bad
    // file in place, there would have been no good file to move.
    EXPECT_EQ(onDisk(backup()), older);
  }
}

TEST_F(StorageManager, ANewPlayerNeverPushesOutAnotherPlayersBackup) {
  playerDataClass other = datatest::playedRecord();
  // Sets this record apart from the new player's, whose creation time comes from the fixture
  // clock.
  other.creationDateTime = "2023-01-01T00:00:00Z";
  ASSERT_TRUE(engine::atomic_file::write(backup(), PlayerFileWriter::encode(other)));
  auto storage = make();
  // Three saves in a row, with diamonds at 1000, 990 and 980. Normally the second and third would
  // each replace the backup with the save before it; here the other player's record has to survive
  // both.
  storage.SaveData_NewUser("Bo");
  Data_Vault::playerData.diamonds = "990";
  storage.SaveData(Hide::Hide);
  Data_Vault::playerData.diamonds = "980";
  storage.SaveData(Hide::Hide);
  EXPECT_EQ(onDisk(backup()), other);
  EXPECT_EQ(onDisk(file())->diamonds, "980");
}

TEST_F(StorageManager, DeleteLocalFileRemovesALoneBackup) {
  bool gameStartedCleared = false;
  hooks.clearGameStarted = [&] { gameStartedCleared = true; };
  // Only the backup exists. If deletion left it behind, the next start would bring the deleted
  // player back from it.
  ASSERT_TRUE(engine::atomic_file::write(backup(), PlayerFileWriter::encode(datatest::playedRecord())));
  auto storage = make();
  storage.DeleteLocalFile();
  EXPECT_FALSE(fs::exists(backup()));
  EXPECT_FALSE(storage.IsThereAFileToLoad());
  EXPECT_TRUE(gameStartedCleared);
}

TEST_F(StorageManager, TemporariesOfDeadWritersAreRemovedAtStart) {
  // Yields a process id that belongs to no running process. The child leaves through _exit so that
  // it runs none of the test program's exit handlers, and waitpid is needed because an unreaped
  // child still holds its id.
  pid_t dead = ::fork();
  ASSERT_GE(dead, 0);
  if (dead == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
  const std::vector<std::string> deadTemps = {file() + ".tmp-" + std::to_string(dead),
                                              backup() + ".tmp-" + std::to_string(dead)};
  const std::vector<std::string> kept = {
      file() + ".tmp-" + std::to_string(::getpid()),  // a live writer's
      file() + ".tmp-1",                              // the init process: alive
      file() + ".tmp-notapid",
      data.str() + "/settings.json.tmp-" + std::to_string(dead),  // not a save of ours
  };
  // The save first: its own write goes through this process's temporary name.
  ASSERT_TRUE(engine::atomic_file::write(file(), PlayerFileWriter::encode(datatest::playedRecord())));
  for (const std::string& path : kept) ASSERT_TRUE(engine::atomic_file::write(path, "x"));
  for (const std::string& path : deadTemps) ASSERT_TRUE(engine::atomic_file::write(path, "half a save"));

  // Building the manager is enough to clean up; no load is run. Only temporaries of the player
  // file and its backup whose writer is dead may go.
  auto storage = make();
  for (const std::string& path : deadTemps) EXPECT_FALSE(fs::exists(path)) << path;
  for (const std::string& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
  EXPECT_EQ(onDisk(file()), datatest::playedRecord());
}

TEST_F(StorageManager, AFailedFlushOrCloseIsAFailedSave) {
  // A save flushes both a file and its folder through the same call, so the descriptor's type
  // decides which flush fails with EIO. The other kind still gets the real fsync.
  auto failOn = [](bool folder) {
    return [folder](int fd) {
      struct stat st {};
      if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) == folder) {
        errno = EIO;
        return -1;
      }
      return ::fsync(fd);
    };
  };
  struct Case {
    const char* what;
    engine::atomic_file::SystemCalls calls;
    bool oldFileStays;  // the failure came before the rename
  };
  const Case cases[] = {
      {"file flush", {failOn(false), {}}, true},
      {"close",
       {{},
        [](int fd) {
          ::close(fd);
          // The descriptor has really been closed by now, so the case leaks nothing. errno is set
          // after that call, which could otherwise overwrite it.
          errno = EIO;
          return -1;
        }},
       true},
      {"folder flush", {failOn(true), {}}, false},
  };
  // Returns the key in brackets, so the toast shows which text was looked up.
  hooks.localize = [](const std::string& key) { return "[" + key + "]"; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(file());
    fs::remove(backup());
    {
      // Built while no failing calls are set, so each case starts with a good file from an earlier
      // save.
      auto healthy = make();
      saveAs(healthy, datatest::newPlayerRecord("Ada"));
    }
    toasts.clear();
    // The failing calls are in the hooks only while the manager is built. The save further down
    // relies on the manager keeping the calls it was given.
    hooks.fileCalls = c.calls;
    auto storage = make();
    hooks.fileCalls = {};
    engine::log::startCapture();
    saveAs(storage, datatest::playedRecord());
    auto log = engine::log::stopCapture();
    EXPECT_EQ(toasts, std::vector<std::string>{"[dKey_msgTxt_progressNotSaved]"});
    bool logged = false;
    for (auto& e : log) logged |= e.level == engine::log::Level::Error;
    EXPECT_TRUE(logged);
    // The folder is flushed after the rename, so in that case the new record is already in place
    // although the save is reported as failed. A failed file flush or close stops before the
    // rename and leaves the old file.
    EXPECT_EQ(onDisk(file()), c.oldFileStays ? datatest::newPlayerRecord("Ada") : datatest::playedRecord());
    EXPECT_TRUE(filesWith(".tmp-").empty());
  }
}

TEST_F(StorageManager, ValuesOutOfRangeAreClampedAndLoggedWhenTheRecordLoads) {
  struct Case {
    std::optional<std::string> stars, score;
    const char *wantStars, *wantScore;
  };
  // Stars are held to 0 to 3 and scores to 0 or more. Text that is not wholly a number becomes 0,
  // so "12ab" does not read as 12, and a number too large to hold also becomes 0 rather than the
  // largest value.
  const Case cases[] = {
      {"2", "120", "2", "120"},  // in range: untouched
      {"5", "10", "3", "10"},
      {"-1", "10", "0", "10"},
      {"x", "10", "0", "10"},
      {std::nullopt, std::nullopt, "0", "0"},
      {"3", "-5", "3", "0"},
      {"1", "12ab", "1", "0"},
      {"1", "99999999999999999999999", "1", "0"},
  };
  playerDataClass r = datatest::playedRecord();
  for (size_t i = 0; i < std::size(cases); ++i) {
    r.levelDetails[i].stars = cases[i].stars;
    r.levelDetails[i].score = cases[i].score;
  }
  // Encoded and written without the manager, so the bad values reach the disk exactly as set.
  ASSERT_TRUE(engine::atomic_file::write(file(), PlayerFileWriter::encode(r)));
  auto storage = make();
  engine::log::startCapture();
  EXPECT_EQ(load(storage), LoadDataRoutine::Outcome::LocalInstalled);
  auto log = engine::log::stopCapture();
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Data_Vault::playerData.levelDetails[i].stars, cases[i].wantStars);
    EXPECT_EQ(Data_Vault::playerData.levelDetails[i].score, cases[i].wantScore);
  }
  int warnings = 0;
  for (auto& e : log)
    warnings += e.level == engine::log::Level::Warn && e.message.find("level ") != std::string::npos &&
                e.message.find(file()) != std::string::npos;
  // The rows add 0 + 1 + 1 + 1 + 2 + 1 + 1 + 1; the row with both values unset counts twice.
  EXPECT_EQ(warnings, 8);               // one per changed value
  EXPECT_TRUE(damagedFiles().empty());  // the record is kept, not refused
  EXPECT_EQ(Data_Vault::playerData.levelDetails[20], r.levelDetails[20]);
}

TEST_F(StorageManager, CrashBeforeTheRenameLeavesTheOldFileLoadable) {
  auto storage = make();
  playerDataClass old = datatest::newPlayerRecord("Ada"), newer = datatest::playedRecord();
  saveAs(storage, old);
  // Leaves a complete newer record under the temporary name without the rename. The load must not
  // pick it up, because only the rename makes a save count.
  auto temp = engine::atomic_file::writeTemporaryOnly(file(), PlayerFileWriter::encode(newer));
  ASSERT_TRUE(temp);

  Data_Vault::playerData = playerDataClass{};
  EXPECT_EQ(load(storage), LoadDataRoutine::Outcome::LocalInstalled);
  EXPECT_EQ(Data_Vault::playerData, old);
}

TEST_F(StorageManager, FailedLocalWriteIsLoggedAndTheCloudCopyStillWritten) {
  auto cloud = std::make_shared<datatest::FakeCloudSave>();
  // The data path runs through a name that the next line makes an ordinary file, so no folder can
  // exist there and the local write fails for every user, the superuser included.
  StorageManagerClass storage({data.str() + "/file-in-the-way/sub", assets.str()}, cloud, hooks);
  ASSERT_TRUE(engine::atomic_file::write(data.str() + "/file-in-the-way", "x"));
  engine::log::startCapture();
  saveAs(storage, datatest::newPlayerRecord("Ada"));
  auto log = engine::log::stopCapture();
  bool logged = false;
  for (auto& e : log) logged |= e.level == engine::log::Level::Error;
  EXPECT_TRUE(logged);
  ASSERT_EQ(cloud->saved.size(), 1u);
  // The player is told, in English when no texts are at hand.
  EXPECT_EQ(toasts, std::vector<std::string>{"Your progress could not be saved."});
}

TEST_F(StorageManager, CloudCopyIsUtf8JsonAndOnlyWrittenWhenSignedIn) {
  auto cloud = std::make_shared<datatest::FakeCloudSave>();
  auto storage = make(cloud);
  // The same manager is used signed out and then signed in, so the state has to be asked for at
  // each save and not once at the start.
  cloud->signedIn = false;
  saveAs(storage, datatest::playedRecord());
  EXPECT_TRUE(cloud->saved.empty());
  cloud->signedIn = true;
  saveAs(storage, datatest::playedRecord());
  ASSERT_EQ(cloud->saved.size(), 1u);
  EXPECT_EQ(cloud->saved[0], PlayerDataJson::toJson(datatest::playedRecord()));
  EXPECT_NE(cloud->saved[0].find("Zoë Ålander"), std::string::npos);  // not "Zo? ?lander"
}

TEST_F(StorageManager, StringToDataVaultKeepsTheRecordWhenTheTextIsBad) {
  auto storage = make();
  Data_Vault::playerData = datatest::playedRecord();
  // The text breaks off in the middle, so parsing fails; the live record may be replaced only
  // after the whole text has been read.
  EXPECT_FALSE(storage.StringToDataVault("{\"playerName\":"));
  EXPECT_EQ(Data_Vault::playerData, datatest::playedRecord());
  EXPECT_TRUE(storage.StringToDataVault(PlayerDataJson::toJson(datatest::newPlayerRecord("Bo"))));
  EXPECT_EQ(storage.DataVaultToPlayerData().playerName, "Bo");
  // Comparing addresses shows that callers get the live record itself and not a copy, so a change
  // made through it changes the vault.
  EXPECT_EQ(&storage.DataVaultToPlayerData(), &Data_Vault::playerData);
}

TEST_F(StorageManager, DeleteDataWhileSignedOutDeletesFileAndBackup) {
  bool gameStartedCleared = false;
  hooks.clearGameStarted = [&] { gameStartedCleared = true; };
  auto storage = make();
  saveAs(storage, datatest::newPlayerRecord());
  saveAs(storage, datatest::playedRecord());
  // Makes sure there is a backup to delete; otherwise the check after the deletion would prove
  // nothing.
  ASSERT_TRUE(fs::exists(backup()));
  storage.DeleteData();
  EXPECT_FALSE(storage.IsThereAFileToLoad());
  EXPECT_FALSE(fs::exists(backup()));
  EXPECT_TRUE(gameStartedCleared);
  EXPECT_EQ(reloads, 1);
}

TEST_F(StorageManager, DeleteDataWhileSignedInWaitsForTheCloud) {
  // Opening and closing go into one list, so their order can be checked as well.
  std::vector<std::string> panel;
  hooks.openVerifyingPanel = [&](const std::string& m) { panel.push_back("open " + m); };
  hooks.closeVerifyingPanel = [&] { panel.push_back("close"); };
  auto cloud = std::make_shared<datatest::FakeCloudSave>();
  auto storage = make(cloud);
  saveAs(storage, datatest::newPlayerRecord());
  saveAs(storage, datatest::playedRecord());
  ASSERT_TRUE(fs::exists(backup()));

  storage.DeleteData();  // the cloud refuses: nothing is deleted
  EXPECT_EQ(panel, std::vector<std::string>{"open Deleting"});
  // DeleteData returns before the cloud has answered, and the fake holds the answer back until
  // this call. A refusal must leave the file, the backup, the sign-in and the running game as they
  // were.
  cloud->answerDelete(false);
  EXPECT_TRUE(storage.IsThereAFileToLoad());
  EXPECT_EQ(toasts, std::vector<std::string>{"Cloud file deletion failed"});
  EXPECT_EQ(reloads, 0);
  EXPECT_EQ(cloud->signOuts, 0);

  EXPECT_TRUE(fs::exists(backup()));

  storage.DeleteData();
  // Only a confirmed cloud deletion lets the local files go, followed by one sign-out and one
  // reload.
  cloud->answerDelete(true);
  EXPECT_FALSE(storage.IsThereAFileToLoad());
  EXPECT_FALSE(fs::exists(backup()));
  EXPECT_EQ(cloud->signOuts, 1);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(panel.back(), "close");
}

TEST_F(StorageManager, LinksDictFillsTheVaultOrSaysWhy) {
  auto storage = make();
  const std::string path = assets.str() + "/linksDict.json";
  struct Case {
    const char* text;  // nullptr: no file
    bool ok;
    const char* reason;
  };
  const Case cases[] = {
      {R"([{"name":"webSite","link":"https://a.example/"},{"name":"playStore","link":"https://b.example/"}])",
       true, ""},
      {nullptr, false, "missing"},
      {R"([{"name":"webSite","link":"x"},{"name":"webSite","link":"y"}])", false, "appears twice"},
      {R"({"name":"webSite"})", false, "not a JSON array"},
      {R"([{"name":"webSite","link":"x"},)", false, "parse error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "no file");
    fs::remove(path);
    if (c.text) {
      ASSERT_TRUE(engine::atomic_file::write(path, c.text));
    }
    // An entry that occurs in none of the texts. After a good read the size must be 2, not 3,
    // which shows that the old links are replaced and not merged; after a failed read this entry
    // must be all there is.
    Data_Vault::linksDict = {{"previous", "kept"}};
    DataFileResult result = storage.PrepareLinksDict();
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
    if (c.ok) {
      EXPECT_EQ(Data_Vault::linksDict.size(), 2u);
      EXPECT_EQ(Data_Vault::linksDict["webSite"], "https://a.example/");
    } else {
      EXPECT_EQ(Data_Vault::linksDict, (std::map<std::string, std::string>{{"previous", "kept"}}));
    }
  }
}

TEST_F(StorageManager, CatalogueReplacesTheOldOneOrKeepsIt) {
  std::optional<std::string> remoteUrl;
  // Captures the variable by reference, so the address set further down reaches the manager that
  // already exists. While it is unset, the release address comes from the file.
  hooks.remoteAssetBundlesUrl = [&] { return remoteUrl; };
  auto storage = make();
  const std::string path = assets.str() + "/assetBundles.json";
  ASSERT_TRUE(engine::atomic_file::write(
      path, R"({"releaseUrl":"https://r.example/","developmentUrl":"file:///dev/","startAssets":[)"
            R"({"fileName":"start","title":"Start","version":"3","size":"100"}],"otherAssets":[]})"));
  Data_Vault::assetBundles = {};
  EXPECT_TRUE(storage.prepareAssetBundlesList().ok);
  ASSERT_EQ(Data_Vault::assetBundles.startAssets.size(), 1u);
  EXPECT_EQ(Data_Vault::assetBundles.startAssets[0], (assetBundleClass{"start", "Start", "3", "100"}));
  EXPECT_EQ(Data_Vault::assetBundles.releaseUrl, "https://r.example/");

  remoteUrl = "https://remote.example/zorvik/android/assetBundles/728/";
  ASSERT_TRUE(engine::atomic_file::write(path, R"({"startAssets":[{"title":"no file name"}]})"));
  DataFileResult bad = storage.prepareAssetBundlesList();
  EXPECT_FALSE(bad.ok);
  EXPECT_NE(bad.reason.find("fileName"), std::string::npos);
  EXPECT_EQ(Data_Vault::assetBundles.startAssets.size(), 1u);  // previous catalogue kept
  // The remote address is applied even though the file was refused, so the kept catalogue is
  // paired with the new address.
  EXPECT_EQ(Data_Vault::assetBundles.releaseUrl, *remoteUrl);
}

TEST_F(StorageManager, ShippedDataFilesRead) {
  // Reads the real assets folder of the source tree, while the save folder remains a scratch one.
  StorageManagerClass storage({data.str(), datatest::sourceDir() + "/assets"}, nullptr, hooks);
  DataFileResult links = storage.PrepareLinksDict();
  ASSERT_TRUE(links.ok) << links.reason;
  // Indexing the map adds an empty text for a name that is absent, so a missing link fails the
  // same check as an empty one.
  for (const char* name :
       {"termsOfService", "privacyPolicy", "playStore", "webSite", "shareAndroid", "supportEmailAddress"})
    EXPECT_FALSE(Data_Vault::linksDict[name].empty()) << name;
  DataFileResult bundles = storage.prepareAssetBundlesList();
  ASSERT_TRUE(bundles.ok) << bundles.reason;
  EXPECT_EQ(Data_Vault::assetBundles.startAssets.size(), 1u);
  // Has to stop the test on failure, because the loop below indexes all five entries. The loop
  // also fixes their order: chapter 1 comes first.
  ASSERT_EQ(Data_Vault::assetBundles.otherAssets.size(), 5u);
  for (int chapter = 1; chapter <= 5; ++chapter)
    EXPECT_NE(
        Data_Vault::assetBundles.otherAssets[chapter - 1].title.find("Chapter " + std::to_string(chapter)),
        std::string::npos);
  EXPECT_TRUE(Data_Vault::assetBundles.releaseUrl.ends_with("/zorvik/android/assetBundles/728/"));
}
