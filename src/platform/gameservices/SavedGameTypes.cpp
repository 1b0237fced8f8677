/*
 * Turns a saved-game request status into the spelling of its enumerator, as a string literal the
 * caller must not free.
 */
#include "platform/gameservices/SavedGameTypes.h"

const char* savedGameStatusName(SavedGameRequestStatus status) {
  switch (status) {
    case SavedGameRequestStatus::Success:
      return "Success";
    case SavedGameRequestStatus::TimeoutError:
      return "TimeoutError";
    case SavedGameRequestStatus::InternalError:
      return "InternalError";
    case SavedGameRequestStatus::AuthenticationError:
      return "AuthenticationError";
    case SavedGameRequestStatus::BadInputError:
      return "BadInputError";
  }
  // Only a value outside the enumerators gets here; it reads as an internal error.
  return "InternalError";
}
