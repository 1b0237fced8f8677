// The boot load's choices against the cloud test double, on explicit time steps.
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/PlayerDataJson.h"
#include "zorvik/data/PlayerFileReader.h"
#include "zorvik/data/StorageManagerClass.h"

#include "DataTestSupport.h"

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using Outcome = LoadDataRoutine::Outcome;
// Compared as a whole string, so any change to the wording or the line break in the loader's toast
// fails these tests.
const char* kToast = "Cant load google saved file.\nwill use local save.";

// Gives each test a local save and a different cloud record, and records what the load reports
// through its hooks. Time passes only through update() and the cloud answers only through
// answerLoad(), so no test really waits.
class LoadChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::log::setStderrEnabled(false);
    hooks.toast = [this](const std::string& m) { toasts.push_back(m); };
    hooks.fileLoaded = [this](const std::string& name) { loadedEvents.push_back(name); };
    // Both records start with the switch at "1". A "0" in the installed record or in the file
    // therefore shows that this hook ran on it first.
    hooks.processLivesRecovery = [this](playerDataClass& r) {
      ++livesUpdates;
      r.livesRecoverySwitch = "0";
    };
    cloud = std::make_shared<datatest::FakeCloudSave>();
    storage = std::make_unique<StorageManagerClass>(engine::Paths{data.str(), data.str()}, cloud, hooks);
    local = datatest::newPlayerRecord("LocalName");
    local.livesRecoverySwitch = "1";
    fromCloud = datatest::playedRecord();
    fromCloud.livesRecoverySwitch = "1";
    // SaveData takes its record from Data_Vault, so `local` is put there to create the file.
    // Afterwards the recorded cloud saves and the vault are cleared, so whatever a test finds in
    // them comes from the load itself.
    Data_Vault::playerData = local;
    storage->SaveData(StorageManagerClass::dataSavedNotification::Hide);
    cloud->saved.clear();
    Data_Vault::playerData = playerDataClass{};
  }
  void TearDown() override { engine::log::setStderrEnabled(true); }

  // Steps of 0.25 s until the routine ends; returns the seconds it took.
  double runToEnd(LoadDataRoutine& routine) {
    // The 60 s limit ends the loop if the routine never finishes, so a hang shows up as a failed
    // check. Steps of 0.25 add up exactly in binary, which keeps the time comparisons exact.
    double t = 0;
    while (!routine.finished() && t < 60) {
      routine.update(0.25);
      t += 0.25;
    }
    return t;
  }
  // Gives nullopt both for a missing file and for one that cannot be decoded.
  std::optional<playerDataClass> localFile() {
    auto bytes = engine::atomic_file::read(storage->playerFilePath());
    return bytes ? PlayerFileReader::decode(*bytes).record : std::nullopt;
  }

  // Declared first and so destroyed last: the folder is still there while the manager that works
  // in it is torn down.
  datatest::ScratchFolder data;
  StorageHooks hooks;
  std::shared_ptr<datatest::FakeCloudSave> cloud;
  std::unique_ptr<StorageManagerClass> storage;
  playerDataClass local, fromCloud;
  std::vector<std::string> toasts, loadedEvents;
  int livesUpdates = 0;
};

}  // namespace

TEST_F(LoadChoice, CloudCopyWinsAndIsWrittenOverTheLocalFile) {
  auto routine = storage->LoadData();
  // The request goes out inside LoadData itself, before the first update.
  ASSERT_EQ(cloud->pendingLoads.size(), 1u);
  // Only 0.75 s have passed and the cloud has not answered, so the routine must still be waiting.
  routine->update(0.25);
  routine->update(0.5);
  EXPECT_FALSE(routine->finished());
  cloud->answerLoad(true, PlayerDataJson::toJson(fromCloud));
  runToEnd(*routine);

  EXPECT_EQ(routine->outcome(), Outcome::CloudInstalled);
  EXPECT_TRUE(storage->fileLoaded);
  playerDataClass expected = fromCloud;
  expected.livesRecoverySwitch = "0";           // lives brought up to date before installing
  EXPECT_EQ(Data_Vault::playerData, expected);  // changedBefore "true": the name stays
  EXPECT_EQ(localFile(), expected);
  EXPECT_TRUE(toasts.empty());
  EXPECT_EQ(loadedEvents, std::vector<std::string>{"Zoë Ålander"});
  EXPECT_EQ(livesUpdates, 1);
  EXPECT_TRUE(cloud->saved.empty());  // the load writes the local file only
}

TEST_F(LoadChoice, PlayerWhoNeverRenamedGetsTheServiceName) {
  auto routine = storage->LoadData();
  cloud->answerLoad(true, std::nullopt);  // empty cloud, but it answered
  runToEnd(*routine);
  EXPECT_EQ(routine->outcome(), Outcome::LocalInstalled);
  // The local record is not marked as renamed, so the signed-in user's name replaces "LocalName",
  // both in memory and in the file.
  EXPECT_EQ(Data_Vault::playerData.playerName, "CloudUser");
  EXPECT_EQ(localFile()->playerName, "CloudUser");
}

TEST_F(LoadChoice, EmptyCloudUsesTheLocalFileWithoutAToast) {
  // No bytes at all and zero-length bytes must both count as an empty cloud.
  for (std::optional<std::string> empty : {std::optional<std::string>(), std::optional<std::string>("")}) {
    Data_Vault::playerData = playerDataClass{};
    auto routine = storage->LoadData();
    cloud->answerLoad(true, empty);
    double took = runToEnd(*routine);
    EXPECT_EQ(routine->outcome(), Outcome::LocalInstalled);
    EXPECT_LE(took, 1.0);  // seen at the next once-a-second check
    // Compares the levels and not the whole record, because the player name is replaced by the
    // service name and the lives hook changes the switch.
    EXPECT_EQ(Data_Vault::playerData.levelDetails, local.levelDetails);
    EXPECT_TRUE(toasts.empty());
  }
}

TEST_F(LoadChoice, UnreadableCloudCopyFallsBackWithoutAToast) {
  auto routine = storage->LoadData();
  // JSON cut off after a key. The read itself succeeded, so this is no cloud failure and no toast
  // is due.
  cloud->answerLoad(true, std::string("{\"playerName\":"));
  runToEnd(*routine);
  EXPECT_EQ(routine->outcome(), Outcome::LocalInstalled);
  // Diamonds tell the sources apart: "1000" in the local record, "77" in the cloud one.
  EXPECT_EQ(Data_Vault::playerData.diamonds, local.diamonds);
  EXPECT_TRUE(toasts.empty());
}

TEST_F(LoadChoice, SilentCloudIsGivenTenSecondsThenTheLocalFileIsUsed) {
  engine::log::startCapture();
  auto routine = storage->LoadData();
  // 39 steps of 0.25 s make 9.75 s, one step short of the limit. The remaining time still reads 1
  // there, and the 40th step ends the wait.
  for (int i = 0; i < 39; ++i) routine->update(0.25);  // 9.75 s
  EXPECT_FALSE(routine->finished());
  EXPECT_EQ(routine->remainingWaitSeconds(), 1);
  routine->update(0.25);  // 10 s
  auto log = engine::log::stopCapture();
  EXPECT_TRUE(routine->finished());
  EXPECT_EQ(routine->outcome(), Outcome::LocalInstalled);
  EXPECT_EQ(toasts, std::vector<std::string>{kToast});
  EXPECT_EQ(Data_Vault::playerData.playerName, "LocalName");  // the cloud never answered
  int waits = 0;
  // Adds one for each matching message; ten seconds of waiting must log ten of them, not one per
  // update.
  for (auto& e : log)
    waits += e.message.starts_with("reading cloud file. remaining waitingTime in seconds: ");
  EXPECT_EQ(waits, 10);

  // A late answer finds the load over and changes nothing.
  cloud->answerLoad(true, PlayerDataJson::toJson(fromCloud));
  EXPECT_EQ(Data_Vault::playerData.playerName, "LocalName");
  routine.reset();
  EXPECT_NO_FATAL_FAILURE(cloud->answerLoad(true, std::nullopt));
}

TEST_F(LoadChoice, FailedCloudReadOrSignedOutToastsAndUsesTheLocalFile) {
  {
    auto routine = storage->LoadData();
    cloud->answerLoad(false, std::nullopt);
    runToEnd(*routine);
    EXPECT_EQ(routine->outcome(), Outcome::LocalInstalled);
    // The user is still signed in here, but the service name is taken over only when the cloud
    // read succeeded.
    EXPECT_EQ(Data_Vault::playerData.playerName, "LocalName");
  }
  cloud->signedIn = false;
  Data_Vault::playerData = playerDataClass{};
  auto routine = storage->LoadData();
  // When signed out, the cloud is not even asked.
  EXPECT_TRUE(cloud->pendingLoads.empty());
  runToEnd(*routine);
  EXPECT_EQ(routine->outcome(), Outcome::LocalInstalled);
  // One toast from each of the two loads; the list is not cleared between them.
  EXPECT_EQ(toasts, (std::vector<std::string>{kToast, kToast}));
}

TEST_F(LoadChoice, FirstStartWithNothingAnywhereLoadsNothing) {
  // SetUp has already saved a record, so it has to be deleted to get a true first start.
  storage->DeleteLocalFile();
  cloud->signedIn = false;
  auto routine = storage->LoadData();  // decides at once, then waits one frame for the missing file
  EXPECT_FALSE(routine->finished());
  routine->update(0.02);
  EXPECT_EQ(routine->outcome(), Outcome::NothingLoaded);
  EXPECT_FALSE(storage->fileLoaded);
  EXPECT_EQ(Data_Vault::playerData, playerDataClass{});
  EXPECT_EQ(toasts, std::vector<std::string>{kToast});
  EXPECT_TRUE(loadedEvents.empty());
}

TEST_F(LoadChoice, CloudNameSurvivesAsUtf8AndOldAsciiCopiesStillRead) {
  // A copy written by a 7-bit writer had "?" in place of the letters; it still reads.
  playerDataClass ascii = fromCloud;
  ascii.playerName = "Zo? ?lander";
  // Both copies carry changedBefore "true", which keeps the service name from replacing the name
  // under test.
  for (const playerDataClass& copy : {fromCloud, ascii}) {
    auto routine = storage->LoadData();
    cloud->answerLoad(true, PlayerDataJson::toJson(copy));
    runToEnd(*routine);
    EXPECT_EQ(routine->outcome(), Outcome::CloudInstalled);
    EXPECT_EQ(Data_Vault::playerData.playerName, copy.playerName);
    EXPECT_EQ(localFile()->playerName, copy.playerName);
  }
}

TEST_F(LoadChoice, RoutineOutlivingTheManagerStopsQuietly) {
  auto routine = storage->LoadData();
  // The request is still pending in the cloud double, which the fixture keeps alive. The answer at
  // the end therefore runs a callback whose manager is gone, and it must not touch it.
  storage.reset();
  routine->update(1.0);
  EXPECT_TRUE(routine->finished());
  EXPECT_EQ(routine->outcome(), Outcome::NothingLoaded);
  cloud->answerLoad(true, std::nullopt);
}

TEST_F(LoadChoice, CloudCopyWithOutOfRangeValuesIsClampedBeforeItIsInstalled) {
  playerDataClass odd = fromCloud;
  // "7" stars is above the range and comes down to "3"; a score that is not a number becomes "0".
  // Neither makes the load reject the cloud copy.
  odd.levelDetails[0].stars = "7";
  odd.levelDetails[1].score = "lots";
  auto routine = storage->LoadData();
  cloud->answerLoad(true, PlayerDataJson::toJson(odd));
  runToEnd(*routine);
  EXPECT_EQ(routine->outcome(), Outcome::CloudInstalled);
  EXPECT_EQ(Data_Vault::playerData.levelDetails[0].stars, "3");
  EXPECT_EQ(Data_Vault::playerData.levelDetails[1].score, "0");
  EXPECT_EQ(localFile()->levelDetails[0].stars, "3");
}

TEST_F(LoadChoice, OnlyTheBackupLeftIsLoadedAndBecomesTheFileAgain) {
  Data_Vault::playerData = fromCloud;
  storage->SaveData(StorageManagerClass::dataSavedNotification::Hide);  // `local` moves to the backup
  // With the newer file removed, only the backup holding `local` remains, so getting `fromCloud`
  // back would mean the wrong source was read.
  std::filesystem::remove(storage->playerFilePath());
  cloud->signedIn = false;
  EXPECT_TRUE(storage->IsThereAFileToLoad());
  Data_Vault::playerData = playerDataClass{};
  auto routine = storage->LoadData();
  runToEnd(*routine);
  EXPECT_EQ(routine->outcome(), Outcome::LocalInstalled);
  playerDataClass expected = local;
  expected.livesRecoverySwitch = "0";
  EXPECT_EQ(Data_Vault::playerData, expected);
  // The load also writes the main file again, with the lives already brought up to date.
  EXPECT_EQ(localFile(), expected);
}
