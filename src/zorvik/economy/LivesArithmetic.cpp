/*
 * Turns the text fields of a player record and the constants into whole numbers and derives waits,
 * due lives, prices and shifts from them. The recovery functions all start from quantities, which
 * rejects unreadable input, while the pricing functions take an already computed wait R. Nothing
 * here reads a clock or global state: the caller supplies the moment, and applyRecovery changes
 * just the record it is given.
 */
#include "zorvik/economy/LivesArithmetic.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/log/Log.h"
#include "zorvik/data/DateTimeText.h"

// The whole text must be one number: "5 " and "5.0" give nullopt, as does a value too large for 64
// bits, while "-3" is read.
std::optional<std::int64_t> LivesArithmetic::parseWhole(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  std::int64_t value = 0;
  const char* end = text->data() + text->size();
  auto [ptr, ec] = std::from_chars(text->data(), end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

int LivesArithmetic::maxLives(const ConstantsClass& constants) {
  auto v = parseWhole(constants.MaxLives);
  return v && *v > 0 ? static_cast<int>(*v) : 12;
}

// Returns 0 for a missing, unreadable or non-positive setting; callers test for that before
// dividing by the period.
std::int64_t LivesArithmetic::periodSeconds(const ConstantsClass& constants) {
  auto v = parseWhole(constants.MinutesToRecoverALife);
  return v && *v > 0 ? *v * 60 : 0;
}

std::optional<LivesArithmetic::Quantities> LivesArithmetic::quantities(const playerDataClass& record,
                                                                       const ConstantsClass& constants,
                                                                       DateTime now) {
  const auto lives = parseWhole(record.remainingLives);
  const auto start = DateTimeText::parse(record.livesRecoveryStartDateTime.value_or(""));
  const std::int64_t P = periodSeconds(constants);
  if (!lives || !start || P <= 0) {
    engine::log::error(
        "LivesArithmetic : \nthe lives of the record cannot be read (lives \"{}\", start \"{}\", "
        "minutes per life \"{}\")",
        record.remainingLives.value_or(""), record.livesRecoveryStartDateTime.value_or(""),
        constants.MinutesToRecoverALife);
    return std::nullopt;
  }
  Quantities q;
  // A clock behind the start counts as no time passed. With P = 1800, E = 4000, 9 lives of 12: k =
  // 2 and m = 3. A stock above the maximum makes m negative.
  q.E = std::clamp<std::int64_t>((now - *start).count(), 0, kMaxElapsedSeconds);
  q.P = P;
  q.k = q.E / P;
  q.m = maxLives(constants) - *lives;
  return q;
}

int LivesArithmetic::totalRecoveryTime(const playerDataClass& record, const ConstantsClass& constants,
                                       DateTime now) {
  const auto q = quantities(record, constants, now);
  if (!q || q->k >= q->m) return 0;
  // For k = 2, m = 3, P = 1800 and E = 4000 this is 1800 - 400 = 1400 seconds.
  return static_cast<int>((q->m - q->k) * q->P - q->E % q->P);
}

int LivesArithmetic::livesToAdd(const playerDataClass& record, const ConstantsClass& constants,
                                DateTime now) {
  const auto q = quantities(record, constants, now);
  return q ? static_cast<int>(std::min(q->k, q->m)) : 0;
}

playerDataClass& LivesArithmetic::applyRecovery(playerDataClass& record, const ConstantsClass& constants,
                                                DateTime now) {
  const auto q = quantities(record, constants, now);
  if (!q) return record;
  const std::int64_t add = std::min(q->k, q->m);
  if (add <= 0) return record;
  // The text parsed once already in quantities, so the optional holds a value here. As add is at
  // most m, the sum cannot pass the maximum.
  const std::int64_t lives = *parseWhole(record.remainingLives) + add;
  record.remainingLives = std::to_string(lives);
  // Seconds beyond the last whole period are not carried over.
  record.livesRecoveryStartDateTime = DateTimeText::format(now);
  if (lives >= maxLives(constants)) record.livesRecoverySwitch = "0";
  return record;
}

LivesArithmetic::Prices LivesArithmetic::prices(int R, const ConstantsClass& constants) {
  const std::int64_t P = periodSeconds(constants);
  const std::int64_t N = P > 0 ? R % P : 0;
  if (P > 0 && R == P) return {kOnePeriodPrice, kOnePeriodPrice};
  char* end = nullptr;
  double ref = std::strtod(constants.Lives_CalculationReferenceValue.c_str(), &end);
  // Text with no leading number leaves end at the start; the negated test also catches NaN.
  if (end == constants.Lives_CalculationReferenceValue.c_str() || !(ref > 0)) {
    engine::log::error("LivesArithmetic : \nLives_CalculationReferenceValue \"{}\" is not a positive number",
                       constants.Lives_CalculationReferenceValue);
    ref = 60;
  }
  // The reference is seconds per diamond, rounded down but at least 1: at 60, 1400 seconds cost
  // 23.
  auto price = [ref](std::int64_t seconds) { return std::max(1, static_cast<int>(seconds / ref)); };
  return {price(N), price(R)};
}

std::int64_t LivesArithmetic::shiftSeconds(Shift option, int R, const ConstantsClass& constants) {
  const std::int64_t P = periodSeconds(constants);
  if (R <= 0 || P <= 0) return 0;
  switch (option) {
    case Shift::NextLife: {
      // With P = 1800 and R = 5000, moving back 1400 seconds completes exactly one more period.
      const std::int64_t N = R % P;
      return N == 0 ? P : N;
    }
    case Shift::RemainingLives:
      return R;
    case Shift::None:
      break;
  }
  return 0;
}
