#pragma once
#include "zorvik/data/NullableText.h"

// State of the rate-the-game requests.
struct RateGameClass {
  NullableText status;
  NullableText lastRequestDateTime;
  NullableText counter;

  bool operator==(const RateGameClass&) const = default;
};
