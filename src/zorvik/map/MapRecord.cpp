/*
 * Answers the map's questions about player progress, mostly from the text fields of
 * Data_Vault::playerData. Each number goes through parseInt, and the callers here turn a failed
 * parse into 0, so bad text does not stop the map. Nothing is cached, so a change to the record
 * shows at the next call.
 */
#include "zorvik/map/MapRecord.h"

#include <algorithm>
#include <charconv>

#include "engine/log/Log.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"

namespace map_record {

std::optional<int> parseInt(const NullableText& text, std::string* why) {
  if (!text) {
    if (why) *why = "the value is not set";
    return std::nullopt;
  }
  const std::string& s = *text;
  std::size_t b = 0, e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data() + b, s.data() + e, value);
  // from_chars stops at the first character it can't use, so the end check rejects "12a", while "
  // 12 " passes because its spaces were trimmed. A number too large for an int also fails.
  if (ec != std::errc() || end != s.data() + e || b == e) {
    if (why) *why = "\"" + s + "\" is not a whole number";
    return std::nullopt;
  }
  return value;
}

int latestUnlockedLevel(const char* who) {
  std::string why;
  if (auto v = parseInt(Data_Vault::playerData.latestUnlockedLevel, &why)) return *v;
  engine::log::warn("{}: latestUnlockedLevel error: {}", who, why);
  return 0;
}

int latestUnlockedChapter() { return parseInt(Data_Vault::playerData.latestUnlockedChapter).value_or(0); }

bool chapterLockingEnabled() { return Data_Vault::playerData.chapterLockingEnabled.value_or("") == "1"; }

const LevelClass* levelDetails(int level) {
  const auto& list = Data_Vault::playerData.levelDetails;
  if (level < 1 || level > static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(level - 1)];
}

int stars(int level) {
  const LevelClass* l = levelDetails(level);
  // Text "7" gives 3 and "-2" gives 0.
  return l ? std::clamp(parseInt(l->stars).value_or(0), 0, 3) : 0;
}

int score(int level) {
  const LevelClass* l = levelDetails(level);
  return l ? std::max(parseInt(l->score).value_or(0), 0) : 0;
}

bool playerFileExists() {
  Game_Manager* m = Game_Manager::existing();
  return m && m->StorageManager && m->StorageManager->IsThereAFileToLoad();
}

}  // namespace map_record
