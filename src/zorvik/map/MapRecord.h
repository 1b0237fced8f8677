#pragma once
// The few player-record readings the map makes, parsed afresh at each use as the record
// keeps numbers as text. A text that is not a whole number gives nullopt with the reason.
#include <optional>
#include <string>

#include "zorvik/data/NullableText.h"

struct LevelClass;

namespace map_record {

std::optional<int> parseInt(const NullableText& text, std::string* why = nullptr);
// latestUnlockedLevel, logged under `who` and taken as 0 when it does not parse.
int latestUnlockedLevel(const char* who);
int latestUnlockedChapter();
bool chapterLockingEnabled();
// levelDetails[level - 1], or nullptr.
const LevelClass* levelDetails(int level);
// A level's earned stars (0 to 3) and best score, 0 when missing or unreadable.
int stars(int level);
int score(int level);
bool playerFileExists();

}  // namespace map_record
