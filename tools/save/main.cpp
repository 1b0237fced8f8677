// zorvik-save: looks at and makes player save files.
//   zorvik-save dump FILE             prints the record's JSON text form
//   zorvik-save write JSONFILE FILE   writes a save file from the JSON text form
//   zorvik-save check FILE            exits non-zero with the reason when FILE does not load
#include "zorvik/data/PlayerDataJson.h"
#include "zorvik/data/PlayerFileReader.h"
#include "zorvik/data/PlayerFileWriter.h"

#include "engine/log/Log.h"
#include "engine/storage/AtomicFile.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

int usage() {
  std::cerr << "usage: zorvik-save dump FILE\n"
               "       zorvik-save write JSONFILE FILE\n"
               "       zorvik-save check FILE\n";
  return 2;
}

// Reads and decodes a save file; prints why not on failure.
std::optional<playerDataClass> load(const std::string& path) {
  auto bytes = engine::atomic_file::read(path);
  if (!bytes) {
    std::cerr << path << ": cannot be read\n";
    return std::nullopt;
  }
  auto decoded = PlayerFileReader::decode(*bytes);
  if (!decoded.record) std::cerr << path << ": does not load: " << decoded.reason << "\n";
  return std::move(decoded.record);
}

int dump(const std::string& path) {
  auto record = load(path);
  if (!record) return 1;
  std::cout << PlayerDataJson::toJson(*record) << "\n";
  return 0;
}

int write(const std::string& jsonPath, const std::string& path) {
  auto text = engine::atomic_file::read(jsonPath);
  if (!text) {
    std::cerr << jsonPath << ": cannot be read\n";
    return 1;
  }
  auto parsed = PlayerDataJson::fromJson(*text);
  if (!parsed.record) {
    std::cerr << jsonPath << ": not a player record: " << parsed.reason << "\n";
    return 1;
  }
  if (!engine::atomic_file::write(path, PlayerFileWriter::encode(*parsed.record))) {
    std::cerr << path << ": cannot be written\n";
    return 1;
  }
  return 0;
}

int check(const std::string& path) {
  auto record = load(path);
  if (!record) return 1;
  std::cout << path << ": ok, player \"" << record->playerName.value_or("") << "\", "
            << record->levelDetails.size() << " levels\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  engine::log::setStderrEnabled(false);  // the tool reports on its own
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "dump" && argc == 3) return dump(argv[2]);
  if (command == "write" && argc == 4) return write(argv[2], argv[3]);
  if (command == "check" && argc == 3) return check(argv[2]);
  return usage();
}
