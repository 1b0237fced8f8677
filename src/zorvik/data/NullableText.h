#pragma once
#include <optional>
#include <string>

// A text field of the player record. Unset (nullopt) is kept apart from the empty text:
// the save file writes an unset text as a null reference and an empty one as "".
using NullableText = std::optional<std::string>;
