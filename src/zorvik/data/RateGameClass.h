#pragma once
#include "zorvik/data/NullableText.h"
#include "zorvik/data/RecordField.h"

// State of the rate-the-game requests.
struct RateGameClass {
  NullableText status;
  NullableText lastRequestDateTime;
  NullableText counter;

  bool operator==(const RateGameClass&) const = default;

  // The saved fields, in the order they are saved.
  static constexpr auto fields() {
    return std::tuple{recordField("status", &RateGameClass::status),
                      recordField("lastRequestDateTime", &RateGameClass::lastRequestDateTime),
                      recordField("counter", &RateGameClass::counter)};
  }
};
