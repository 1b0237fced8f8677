// Player record codecs and the whole local save, on a full 50-level record.
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/PlayerDataJson.h"
#include "zorvik/data/PlayerFileReader.h"
#include "zorvik/data/PlayerFileWriter.h"
#include "zorvik/data/StorageManagerClass.h"

#include "engine/log/Log.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Builds one record that all the benchmarks here share as their starting point. The codec
// benchmarks prepare their input once and time only the conversion, in one direction each. The
// save benchmark instead puts the record in the static Data_Vault::playerData, changes it before
// every save and lets StorageManagerClass write it to a temporary folder.
playerDataClass fullRecord() {
  const std::string t = "2024-03-05T14:07:09Z";
  playerDataClass r;
  r.creationDateTime = t;
  r.latestUnlockedLevel = "37";
  r.latestUnlockedChapter = "4";
  r.overallScore = "10450";
  r.overallStars = "98";
  // The non-ASCII letters take more than one byte each in UTF-8, so the codecs also meet
  // multi-byte text.
  r.playerName = "Zoë Ålander";
  r.remainingLives = "9";
  r.latestLostLifeDateTime = "2024-04-01T08:00:00Z";
  r.livesRecoveryStartDateTime = "2024-04-01T08:00:00Z";
  r.livesRecoverySwitch = "1";
  r.diamonds = "1234";
  r.extras = {"7", "2"};
  r.chapterLockingEnabled = "1";
  for (int n = 1; n <= 50; ++n) {
    // Levels 1 to 36 count as won, which agrees with latestUnlockedLevel being 37; the rest get
    // "0" for the values that depend on won.
    bool won = n < 37;
    // For n = 10 this gives "230", "2", "2" and day 20. The day is 10 + n % 18, from 10 to 27, so
    // it always has two digits and exists in March.
    r.levelDetails.push_back({n, won ? std::to_string(200 + n * 3) : "0",
                              won ? std::to_string(1 + n % 3) : "0", n == 50 ? "15" : "2",
                              won ? "2024-03-" + std::to_string(10 + n % 18) + "T12:00:00Z" : "0"});
  }
  r.fileLog.rateGame = {"0", t, "2"};
  r.fileLog.lastLoginDateTime = t;
  r.fileLog.fileStatus = "";
  r.fileLog.playerNameChanges.changedBefore = "true";
  r.fileLog.playerNameChanges.details.push_back({"Ada", "Zoë Ålander", t});
  return r;
}

void BM_EncodeSaveFile(benchmark::State& state) {
  playerDataClass r = fullRecord();
  for (auto _ : state) benchmark::DoNotOptimize(PlayerFileWriter::encode(r));
  // Encodes once more after the timed loop, just to show the file size beside the time.
  state.SetLabel(std::to_string(PlayerFileWriter::encode(r).size()) + " bytes");
}
BENCHMARK(BM_EncodeSaveFile)->Unit(benchmark::kMicrosecond);

void BM_DecodeSaveFile(benchmark::State& state) {
  std::string file = PlayerFileWriter::encode(fullRecord());
  for (auto _ : state) benchmark::DoNotOptimize(PlayerFileReader::decode(file));
}
BENCHMARK(BM_DecodeSaveFile)->Unit(benchmark::kMicrosecond);

void BM_EncodeJson(benchmark::State& state) {
  playerDataClass r = fullRecord();
  for (auto _ : state) benchmark::DoNotOptimize(PlayerDataJson::toJson(r));
}
BENCHMARK(BM_EncodeJson)->Unit(benchmark::kMicrosecond);

void BM_DecodeJson(benchmark::State& state) {
  std::string text = PlayerDataJson::toJson(fullRecord());
  for (auto _ : state) benchmark::DoNotOptimize(PlayerDataJson::fromJson(text));
}
BENCHMARK(BM_DecodeJson)->Unit(benchmark::kMicrosecond);

// The whole local save: encode, check and keep the previous file as backup, write both
// through temporary files with fsync and rename. The folder is on the system temp disk.
void BM_SaveData(benchmark::State& state) {
  engine::log::setStderrEnabled(false);
  auto folder = std::filesystem::temp_directory_path() / "zorvik-data-bench";
  std::filesystem::create_directories(folder);
  StorageManagerClass storage({folder.string(), folder.string()}, nullptr);
  // SaveData is not handed a record, so the one to save has to be in Data_Vault::playerData before
  // the loop starts.
  Data_Vault::playerData = fullRecord();
  int n = 0;
  for (auto _ : state) {
    Data_Vault::playerData.diamonds = std::to_string(n++);  // every save changes the record
    storage.SaveData(StorageManagerClass::dataSavedNotification::Hide);
  }
  // The library may call this function several times while it settles on an iteration count;
  // removing the folder lets each call start without files from the last.
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveData)->Unit(benchmark::kMicrosecond);

}  // namespace
