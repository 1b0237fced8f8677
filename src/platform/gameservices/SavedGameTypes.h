/*
 * Plain value types for saved-game requests, with one function that gives a status as text.
 */
#pragma once
// The values the game-services saved-game calls pass and answer.
#include <cstdint>
#include <optional>
#include <string>

enum class SavedGameRequestStatus {
  Success,
  TimeoutError,
  InternalError,
  AuthenticationError,
  BadInputError
};
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseMostRecentlySaved };
enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };

struct SavedGameMetadata {
  std::string filename;
  bool isOpen = false;
  double totalTimePlayedSeconds = 0;
  std::string description;
  // Seconds since 1970; an empty optional keeps a game without a commit apart from a time of 0.
  std::optional<std::int64_t> lastModifiedUnixSeconds;  // none: never committed
};

const char* savedGameStatusName(SavedGameRequestStatus status);
