// Writes seed inputs for the fuzz targets: save files and cloud copies of a few records.
//   fuzz_seeds SAVE_CORPUS_DIR JSON_CORPUS_DIR
#include "zorvik/data/PlayerDataJson.h"
#include "zorvik/data/PlayerFileWriter.h"

#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The records go from empty to full: one default-constructed, one with 50 levels and no name
// changes, one with 3 levels and two name changes.
std::vector<playerDataClass> records() {
  playerDataClass fresh;
  std::string t = "2024-03-05T14:07:09Z";
  fresh.creationDateTime = t;
  fresh.playerName = "Ada";
  fresh.diamonds = "1000";
  fresh.extras = {"3", "3"};
  // Levels run from 1 to 50; only level 50 gets "15" in its third field, the others "2".
  for (int n = 1; n <= 50; ++n) fresh.levelDetails.push_back({n, "0", "0", n == 50 ? "15" : "2", "0"});
  fresh.fileLog.rateGame = {"0", t, "0"};
  fresh.fileLog.fileStatus = "";

  // A copy, so the edits below leave fresh alone.
  playerDataClass played = fresh;
  played.playerName = "Zoë Ålander";
  played.levelDetails.resize(3);
  played.fileLog.playerNameChanges.changedBefore = "true";
  played.fileLog.playerNameChanges.details.push_back({"Ada", "Zoë Ålander", t});
  // The nullopt gives the corpus an entry whose optional field is unset, beside one where it is
  // set.
  played.fileLog.playerNameChanges.details.push_back({"Zoë Ålander", std::nullopt, t});
  return {playerDataClass{}, fresh, played};
}

// A path that cannot be opened leaves the stream failed, so nothing is written and the result is
// false.
bool put(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: fuzz_seeds SAVE_CORPUS_DIR JSON_CORPUS_DIR\n";
    return 2;
  }
  int n = 0;
  for (const playerDataClass& r : records()) {
    // The same number names one record in both folders: seed-0.dat and seed-0.json come from the
    // same one.
    std::string name = "/seed-" + std::to_string(n++);
    if (!put(argv[1] + name + ".dat", PlayerFileWriter::encode(r)) ||
        !put(argv[2] + name + ".json", PlayerDataJson::toJson(r))) {
      std::cerr << "cannot write seeds\n";
      return 1;
    }
  }
  return 0;
}
