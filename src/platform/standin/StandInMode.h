#pragma once
// How a local stand-in of a phone service answers: after its delay, with a failure after
// its delay, or never.
#include <optional>
#include <string_view>

enum class StandInMode { Answers, Fails, Silent };

const char* standInModeName(StandInMode mode);
std::optional<StandInMode> standInModeFromName(std::string_view name);
