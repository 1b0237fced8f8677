#pragma once
// The lives economy's arithmetic, on a given record, constants and moment: how long until
// the stock is full, how many lives are due, applying them, what the waiting costs in
// diamonds and how far a purchase moves the recovery start. The game reaches it through
// CommonMethodsClass (recovery) and the lives panels (prices and purchases).
#include <chrono>
#include <cstdint>
#include <optional>

#include "zorvik/data/ConstantsClass.h"
#include "zorvik/data/playerDataClass.h"

class LivesArithmetic {
 public:
  using DateTime = std::chrono::sys_seconds;

  static constexpr std::int64_t kMaxElapsedSeconds = 2592000;  // 30 days
  // Both prices at the instant a single missing life starts to recover (R = P).
  static constexpr int kOnePeriodPrice = 14;

  // The quantities every operation starts from; nullopt (logged) when the record's lives,
  // its recovery start or the constants do not read as numbers.
  struct Quantities {
    std::int64_t E = 0;  // seconds since the recovery start, within [0, 30 days]
    std::int64_t P = 0;  // seconds per life
    std::int64_t k = 0;  // lives due
    std::int64_t m = 0;  // lives missing
  };
  static std::optional<Quantities> quantities(const playerDataClass& record, const ConstantsClass& constants,
                                              DateTime now);

  // Seconds until the stock is full (R); 0 when full or when enough time has passed.
  static int totalRecoveryTime(const playerDataClass& record, const ConstantsClass& constants, DateTime now);
  // Lives due now, at most the missing number (0 or less when none).
  static int livesToAdd(const playerDataClass& record, const ConstantsClass& constants, DateTime now);
  // Adds the lives due to the record and restarts the period at `now`; unchanged when none.
  static playerDataClass& applyRecovery(playerDataClass& record, const ConstantsClass& constants,
                                        DateTime now);

  struct Prices {
    int nextLife = 0;
    int allLives = 0;
  };
  // The diamond prices of the next life and of every missing life for R seconds of waiting.
  static Prices prices(int R, const ConstantsClass& constants);

  enum class Shift { NextLife, RemainingLives, None };
  // How many seconds a purchase moves the recovery start back for R seconds of waiting, so
  // that exactly the bought lives are due: the seconds to the next life, or all of R. At a
  // whole number of periods (R > 0, R mod P = 0) the next life is a full period away.
  static std::int64_t shiftSeconds(Shift option, int R, const ConstantsClass& constants);

  static std::optional<std::int64_t> parseWhole(const std::optional<std::string>& text);
  static int maxLives(const ConstantsClass& constants);
  static std::int64_t periodSeconds(const ConstantsClass& constants);
};
