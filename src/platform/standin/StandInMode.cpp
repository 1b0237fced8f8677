#include "platform/standin/StandInMode.h"

const char* standInModeName(StandInMode mode) {
  switch (mode) {
    case StandInMode::Answers:
      return "answers";
    case StandInMode::Fails:
      return "fails";
    case StandInMode::Silent:
      return "silent";
  }
  return "answers";
}

// The match is exact: "Fails" or an empty text gives nothing, leaving the caller to report it.
std::optional<StandInMode> standInModeFromName(std::string_view name) {
  if (name == "answers") return StandInMode::Answers;
  if (name == "fails") return StandInMode::Fails;
  if (name == "silent") return StandInMode::Silent;
  return std::nullopt;
}
