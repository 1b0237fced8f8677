#pragma once
// Reading the game's data files (scenes, templates, settings, texts, ...) with a size limit
// per kind: these files are read whole and parsed into a tree many times their size, so a
// file far larger than any real one is refused before it is read. The reason a read failed
// is kept, so a message can say what happened (missing, a folder, no permission, too large).
#include <cstddef>
#include <optional>
#include <string>

namespace engine::data_file {

enum class Kind { Scene, Template, Settings, Texts, Links, BuildList, Animation };

// The most bytes a file of this kind may hold.
std::size_t maxBytes(Kind kind);
const char* kindName(Kind kind);

enum class Outcome {
  Read,        // bytes holds the whole file
  Missing,     // there is no such file
  Unreadable,  // it exists but cannot be read (permissions, a folder, an I/O error)
  TooLarge,    // larger than the kind allows; nothing was read
};

struct Result {
  Outcome outcome = Outcome::Missing;
  std::string bytes;
  std::string error;  // what happened, for a log line; empty when read
  bool ok() const { return outcome == Outcome::Read; }
};

Result read(const std::string& path, Kind kind);

}  // namespace engine::data_file
