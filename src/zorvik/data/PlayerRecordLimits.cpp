#include "zorvik/data/PlayerRecordLimits.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace {

// A whole number as the record writes it: optional "-", decimal digits, nothing else.
std::optional<long long> parseWhole(const NullableText& text) {
  if (!text || text->empty()) return std::nullopt;
  long long value = 0;
  const char* first = text->data();
  const char* last = first + text->size();
  auto [end, ec] = std::from_chars(first, last, value);
  if (ec != std::errc{} || end != last) return std::nullopt;
  return value;
}

// Brings one field into [low, high]; returns whether it changed.
bool clampField(NullableText& field, long long low, long long high, std::string_view what, int level,
                std::string_view source) {
  std::optional<long long> value = parseWhole(field);
  long long fixed = value ? std::clamp(value.value(), low, high) : 0;
  if (value && fixed == *value) return false;
  engine::log::warn("StorageManagerClass : \nlevel {} in {}: {} '{}' is {}; using {}.", level, source, what,
                    field.value_or("unset"), value ? "out of range" : "not a whole number", fixed);
  field = std::to_string(fixed);
  return true;
}

}  // namespace

int PlayerRecordLimits::clampToLimits(playerDataClass& record, std::string_view source) {
  constexpr long long kMaxScore = 2147483647;  // the largest score the game's integer parse reads
  int changed = 0;
  for (LevelClass& level : record.levelDetails) {
    changed += clampField(level.stars, 0, kMaxStars, "stars", level.num, source);
    changed += clampField(level.score, 0, kMaxScore, "score", level.num, source);
  }
  return changed;
}
